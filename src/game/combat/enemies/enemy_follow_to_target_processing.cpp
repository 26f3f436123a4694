/*
 * Releases enemies from targets that no longer exist or are dead. It removes both the follow and
 * the attack component, which makes the enemy idle for EnemySearchTargetProcessing.
 */
#include "game/combat/enemies/enemy_follow_to_target_processing.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "core/game_states/game_states.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/navigation/navigation_components.h"

namespace Modules::MV::Enemies {

void EnemyFollowToTargetProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _following = &resolver.Filter<Enemy>()
                      .Inc<Navigations::Navigation>()
                      .Inc<Navigations::FollowToTarget>()
                      .End();
    _targets = &resolver.Filter<TargetForEnemy>().Exc<ArcadeIdleMechanic::LockedTag>().End();
}

void EnemyFollowToTargetProcessing::Run() {
    // Nothing is checked while no unlocked target exists, as there would be none to choose
    // instead.
    if (_gamePlay->Empty() || _following->Empty() || _targets->Empty()) {
        return;
    }
    for (platform::ecs::Entity enemy : *_following) {
        const platform::ecs::Entity target =
            _world->Get<Navigations::FollowToTarget>(enemy).TargetEntity;
        // IsAlive goes first, so that IsDead is asked only of an entity that still exists.
        if (!_world->IsAlive(target) || _world->Has<Health::IsDead>(target)) {
            // The search skips an enemy that has either component, so removing just one would
            // leave it without a new target.
            _world->Del<Navigations::FollowToTarget>(enemy);
            _world->Del<EnemyAttackTarget>(enemy);
        }
    }
}

}  // namespace Modules::MV::Enemies
