/*
 * Passes the velocity that PlayerJoystickMovement stored in MoveDirectionCurrent on to the unit's
 * animations, during gameplay only.
 */
#include "game/combat/player/unit_move_animation_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/player/player_components.h"

namespace Modules::MV::Player {

void UnitMoveAnimationProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _units = &resolver.Filter<MovingUnit>().Inc<Animations::UnitAnimations>().End();
}

void UnitMoveAnimationProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity unit : *_units) {
        const glm::vec3 velocity = _world->Get<MovingUnit>(unit).MoveDirectionCurrent;
        if (Animations::UnitAnimationsComponent* animations =
                _world->Get<Animations::UnitAnimations>(unit).Animations.Get()) {
            // The value is the square of the speed, which spares a root: velocity (3, 0, 4) gives
            // 25, not 5. Anything tuned against it has to use squared units.
            animations->Moving(glm::dot(velocity, velocity));
        }
    }
}

}  // namespace Modules::MV::Player
