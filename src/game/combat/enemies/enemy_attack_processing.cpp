/*
 * Lets living enemies hit their chosen targets while the game is in play. Run advances each
 * attacker's timer and, when it is full, resets it and calls TryStrike. TryStrike checks the
 * target and the reach, then lowers the target's health directly and starts the attack animation.
 * The targets and reload times come from EnemySearchTargetProcessing.
 */
#include "game/combat/enemies/enemy_attack_processing.h"

#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_components.h"
#include "platform/audio/audio.h"

namespace Modules::MV::Enemies {

void EnemyAttackProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    // IsDead is excluded because a dead enemy's body stays in the scene for a while and must not
    // go on striking.
    _attackers = &resolver.Filter<Enemy>()
                      .Inc<EnemyAttackTarget>()
                      .Inc<Core::SceneView>()
                      .Exc<Health::IsDead>()
                      .End();
    _time = &resolver.Inject<Core::TimeService>();
}

void EnemyAttackProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity enemy : *_attackers) {
        EnemyAttackTarget& attack = _world->Get<EnemyAttackTarget>(enemy);
        // Counts up despite its name: with a reloadTime of 0.5 the blow comes once 0.5 s have been
        // added.
        attack.reloadCountdown += _time->DeltaTime;
        if (attack.reloadCountdown < attack.reloadTime) {
            continue;
        }
        // Reset before the attempt, so a blow out of reach also costs a full reload. TryStrike may
        // delete the component, so the attack reference must not be used after it.
        attack.reloadCountdown = 0.0f;
        TryStrike(enemy);
    }
}

void EnemyAttackProcessing::TryStrike(platform::ecs::Entity enemy) {
    const platform::ecs::Entity target = _world->Get<EnemyAttackTarget>(enemy).TargetEntity;
    // The target may have been removed since it was chosen, so IsAlive has to come before its
    // components are read.
    if (!_world->IsAlive(target) || !_world->Has<Health::Health>(target) ||
        !_world->Has<Core::SceneView>(target)) {
        return;
    }
    const platform::SceneObject* self = _world->Get<Core::SceneView>(enemy).SceneObject.Get();
    const platform::SceneObject* victim = _world->Get<Core::SceneView>(target).SceneObject.Get();
    if (self == nullptr || victim == nullptr) {
        return;
    }
    const EnemyParameter& parameters = _world->Get<Enemy>(enemy).EnemyParameter;
    const float distance =
        glm::distance(self->GetTransform().Position(), victim->GetTransform().Position());
    // With an attack distance of 1 and the threshold of 0.25, a target 1.25 away is still hit and
    // one 1.3 away is not.
    if (distance > parameters.attackDistance() + DistanceThreshold) {
        return;
    }
    Health::Health& health = _world->Get<Health::Health>(target);
    if (health.CurrentValue() <= 0.0f) {
        // The target has no health left, so the enemy stops attacking it. It counts as idle again
        // only when FollowToTarget is gone as well.
        _world->Del<EnemyAttackTarget>(enemy);
        return;
    }
    health.SetCurrentValue(health.CurrentValue() - static_cast<float>(parameters.damage()));
    if (_world->Has<Player::Player>(target)) {
        platform::RequestSound(platform::SoundRequest::Hit);
    }
    if (auto* animations = Animations::AnimationsOf(*_world, enemy)) {
        animations->Attack(nullptr);
    }
}

}  // namespace Modules::MV::Enemies
