/*
 * Takes the frame's time, scaled by one shared factor, off TimeRemaining for the entities in
 * _reloading and removes their ShootingIsReloading once nothing is left, which lets
 * UnitTryToShootProcessing pick them up again.
 */
#include "game/combat/shooting/shooting_reload_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/shooting/shooting_components.h"
#include "game/unsafe_zones/unsafe_zone_components.h"

namespace Modules::MV::Shooting {

void ShootingReloadProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _reloading = &resolver.Filter<ShootingIsReloading>().End();
    _unsafeFights = &resolver.Filter<UnsafeZones::UnsafeZoneFightStarted>().End();
    _time = &resolver.Inject<Core::TimeService>();
    _config = &resolver.Inject<GameConfig>();
}

void ShootingReloadProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    float factor = 1.0f;
    if (!_unsafeFights->Empty()) {
        const Player::PlayerConfig* player = _config->playerConfig();
        factor = player != nullptr ? player->weaponReloadMod() : 1.0f;
    }
    // One step serves all shooters, not just the player: with a factor of 0.5 and a DeltaTime of
    // 0.02 it is 0.01, so a reload of 1 second takes 2.
    const float step = factor * _time->DeltaTime;
    for (platform::ecs::Entity shooter : *_reloading) {
        ShootingIsReloading& reloading = _world->Get<ShootingIsReloading>(shooter);
        reloading.TimeRemaining -= step;
        if (reloading.TimeRemaining <= 0.0f) {
            _world->Del<ShootingIsReloading>(shooter);
        }
    }
}

}  // namespace Modules::MV::Shooting
