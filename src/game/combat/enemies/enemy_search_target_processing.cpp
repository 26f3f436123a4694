/*
 * Assigns targets to enemies that have neither a follow nor an attack component. BuildChoices
 * fills one weighted list per run, and each idle enemy makes its own draw from it, so several may
 * get the same target. The result goes into FollowToTarget for movement and EnemyAttackTarget for
 * striking, both naming the same entity.
 */
#include "game/combat/enemies/enemy_search_target_processing.h"

#include <limits>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "core/game_states/game_states.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/navigation/navigation_components.h"
#include "platform/app/runtime.h"

namespace Modules::MV::Enemies {

void EnemySearchTargetProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _idle = &resolver.Filter<Enemy>()
                 .Inc<Navigations::Navigation>()
                 .Exc<Navigations::FollowToTarget>()
                 .Exc<EnemyAttackTarget>()
                 .End();
    _targets = &resolver.Filter<TargetForEnemy>().Exc<ArcadeIdleMechanic::LockedTag>().End();
}

void EnemySearchTargetProcessing::Run() {
    if (_gamePlay->Empty() || _idle->Empty() || _targets->Empty()) {
        return;
    }
    BuildChoices();
    // A priority below 0 puts no entry in the list, so it can be empty even when targets exist.
    if (_choices.empty()) {
        return;
    }
    platform::Random& random = platform::Runtime::Current().GetRandom();
    for (platform::ecs::Entity enemy : *_idle) {
        // Each entry is equally likely, and the index is valid because the upper bound is
        // exclusive.
        const platform::ecs::Entity target =
            _choices[static_cast<size_t>(random.Range(0, static_cast<int>(_choices.size())))];
        const EnemyParameter& parameters = _world->Get<Enemy>(enemy).EnemyParameter;
        Navigations::FollowToTarget& follow = _world->GetOrAdd<Navigations::FollowToTarget>(enemy);
        follow.TargetEntity = target;
        follow.Speed = parameters.movementSpeed();
        EnemyAttackTarget& attack = _world->GetOrAdd<EnemyAttackTarget>(enemy);
        attack.TargetEntity = target;
        // Turns blows per second into seconds per blow: 2 becomes 0.5. A speed of 0 or less would
        // break the division, so it gets the longest possible wait instead.
        attack.reloadTime = parameters.attackSpeed() > 0.0f ? 1.0f / parameters.attackSpeed()
                                                            : std::numeric_limits<float>::max();
        // Starts from zero, so the first blow comes a full reload after the choice.
        attack.reloadCountdown = 0.0f;
    }
}

// Each target stands in the list once per priority step above none.
void EnemySearchTargetProcessing::BuildChoices() {
    _choices.clear();
    for (platform::ecs::Entity target : *_targets) {
        const int priority = static_cast<int>(_world->Get<TargetForEnemy>(target).Priority);
        // The bound is inclusive so that Low, which is 0, still gets one entry. One Low and one
        // Height target make a list of four, giving chances of 1/4 and 3/4.
        for (int i = 0; i <= priority; ++i) {
            _choices.push_back(target);
        }
    }
}

}  // namespace Modules::MV::Enemies
