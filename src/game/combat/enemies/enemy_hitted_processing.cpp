/*
 * Turns a HittedTag on an enemy into lost health and, where it applies, a PushBackTag.
 */
#include "game/combat/enemies/enemy_hitted_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/shooting/shooting_components.h"

namespace Modules::MV::Enemies {

void EnemyHittedProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _hit = &resolver.Filter<Enemy>().Inc<Health::Health>().Inc<Shooting::HittedTag>().End();
}

void EnemyHittedProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity enemy : *_hit) {
        // Copied, because the tag is deleted below while its PushBackMod is still needed.
        const Shooting::HittedTag hit = _world->Get<Shooting::HittedTag>(enemy);
        Health::Health& health = _world->Get<Health::Health>(enemy);
        health.SetCurrentValue(health.CurrentValue() - hit.Damage);
        // Deleting the tag makes a hit count once; left in place, it would take the damage again
        // next frame.
        _world->Del<Shooting::HittedTag>(enemy);
        const EnemyParameter& parameters = _world->Get<Enemy>(enemy).EnemyParameter;
        if (hit.PushBackMod != 0.0f && parameters.pushBackTime() > 0.0f) {
            // A push still under way is overwritten, not added to: a PushBackMod of 0.5 with force
            // 4 sets ForceValue to 2 and restarts Time.
            Shooting::PushBackTag& push = _world->GetOrAdd<Shooting::PushBackTag>(enemy);
            push.ForceValue = hit.PushBackMod * parameters.pushBackForce();
            push.Time = parameters.pushBackTime();
        }
    }
}

}  // namespace Modules::MV::Enemies
