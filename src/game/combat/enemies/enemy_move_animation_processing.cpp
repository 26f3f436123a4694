/*
 * Tells each enemy's animations whether it is walking, judged by its navigation agent's velocity.
 * The value passed is 1 or 0, with no steps between for slower movement.
 */
#include "game/combat/enemies/enemy_move_animation_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/navigation/navigation_components.h"

namespace Modules::MV::Enemies {

void EnemyMoveAnimationProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _enemies = &resolver.Filter<Enemy>()
                    .Inc<Navigations::Navigation>()
                    .Inc<Animations::UnitAnimations>()
                    .End();
}

void EnemyMoveAnimationProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity enemy : *_enemies) {
        const platform::NavigationAgent* agent =
            _world->Get<Navigations::Navigation>(enemy).Agent.Get();
        // Without an agent the velocity counts as zero, so the enemy is shown standing.
        const glm::vec3 velocity = agent != nullptr ? agent->Velocity() : glm::vec3(0.0f);
        const float speed = _world->Get<Enemy>(enemy).EnemyParameter.movementSpeed();
        // Height is left out, so purely vertical motion is not walking. A movement speed of 0 also
        // gives a zero vector and shows the enemy standing.
        const glm::vec2 ground(velocity.x * speed, velocity.z * speed);
        // The small threshold keeps rounding noise from counting as motion. A velocity of (0, 0,
        // 1) at speed 2 gives (0, 2), so the enemy walks.
        const bool moving = glm::length(velocity) > 0.00001f && glm::length(ground) > 0.00001f;
        if (auto* animations = _world->Get<Animations::UnitAnimations>(enemy).Animations.Get()) {
            animations->Moving(moving ? 1.0f : 0.0f);
        }
    }
}

}  // namespace Modules::MV::Enemies
