/*
 * Copies the ground velocity of navigation agents into MoveDirectionCurrent of units that have
 * both components. It works only while a play state and at least one unpaused follower exist;
 * otherwise the last written directions stay.
 */
#include "game/combat/navigation/navigation_move_direction_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/navigation/navigation_components.h"
#include "game/combat/player/player_components.h"

namespace Modules::MV::Navigations {

void NavigationMoveDirectionProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _following = &resolver.Filter<FollowToTarget>().Exc<FollowPauseTag>().End();
    _units = &resolver.Filter<Navigation>().Inc<Player::MovingUnit>().End();
}

void NavigationMoveDirectionProcessing::Run() {
    // The follower need not be one of the units below: a single one anywhere enables the update
    // for them all.
    if (_gamePlay->Empty() || _following->Empty()) {
        return;
    }
    for (platform::ecs::Entity unit : *_units) {
        const platform::NavigationAgent* agent = _world->Get<Navigation>(unit).Agent.Get();
        // A unit without an agent gets zero, so no earlier direction lingers.
        const glm::vec3 velocity = agent != nullptr ? agent->Velocity() : glm::vec3(0.0f);
        // Climbing is left out: a velocity of (3, 1, 4) becomes (3, 0, 4).
        _world->Get<Player::MovingUnit>(unit).MoveDirectionCurrent =
            glm::vec3(velocity.x, 0.0f, velocity.z);
    }
}

}  // namespace Modules::MV::Navigations
