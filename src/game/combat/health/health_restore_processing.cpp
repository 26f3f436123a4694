/*
 * Heals living units that carry HealthRestoring while a play state exists. Each run shortens the
 * unit's delay, and once that is below 0 it adds a share of health until the component is removed.
 */
#include "game/combat/health/health_restore_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/health/health_components.h"

namespace Modules::MV::Health {

void HealthRestoreProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _restoring = &resolver.Filter<Health>().Inc<HealthRestoring>().Exc<IsDead>().End();
    _time = &resolver.Inject<Core::TimeService>();
    _config = &resolver.Inject<GameConfig>();
}

void HealthRestoreProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    const Player::PlayerConfig* player = _config->playerConfig();
    // Without a player config the rate is 0, so units wait out their delay and then lose the
    // component without gaining health.
    const float rate = player != nullptr ? player->healthRestorePerSecond() : 0.0f;
    const float deltaTime = _time->DeltaTime;
    for (platform::ecs::Entity entity : *_restoring) {
        HealthRestoring& restoring = _world->Get<HealthRestoring>(entity);
        restoring.HealthRestoringTime -= deltaTime;
        if (restoring.HealthRestoringTime >= 0.0f) {
            continue;
        }
        Health& health = _world->Get<Health>(entity);
        // At a rate of 2, a step of 0.5 seconds adds 1 point. SetCurrentValue caps the sum at the
        // maximum, which lets IsFull become true.
        health.SetCurrentValue(health.CurrentValue() + deltaTime * rate);
        // A zero rate could never fill the unit, so the component is removed at once instead of
        // staying on it.
        if (health.IsFull() || rate == 0.0f) {
            _world->Del<HealthRestoring>(entity);
        }
    }
}

}  // namespace Modules::MV::Health
