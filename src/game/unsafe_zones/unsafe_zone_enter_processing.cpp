/*
 * Watches players who are not yet marked as outside the light and marks them with UnsafeZone once
 * they are too far from every open light. Resolve builds the filters, Init reads the two tuning
 * values from the player config, and Run calls Enter for each unmarked player while the game is in
 * play. The mark carries the grace time that the fight preparation counts down, and the exit
 * system or a won fight takes it off again.
 */
#include "game/unsafe_zones/unsafe_zone_enter_processing.h"

#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/player/player_components.h"
#include "game/unlockable_zones/light_component.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "game/unsafe_zones/danger_zone_ui.h"
#include "game/unsafe_zones/unsafe_zone_components.h"
#include "game/unsafe_zones/unsafe_zone_geometry.h"
#include "platform/log/log.h"

namespace Modules::MV::UnsafeZones {

void UnsafeZoneEnterProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _zones =
        &resolver.Filter<UnlockableZones::Unlockable>().Inc<UnlockableZones::LightCircle>().End();
    // Excluding UnsafeZone makes entry a single event: a marked player drops out of this filter
    // until the mark is removed.
    _players = &resolver.Filter<Player::Player>().Inc<Core::SceneView>().Exc<UnsafeZone>().End();
    _banners = &resolver.Filter<DangerZoneView>().End();
    _config = &resolver.Inject<GameConfig>();
}

void UnsafeZoneEnterProcessing::Init() {
    const Player::PlayerConfig* player = _config->playerConfig();
    // Without a player config both values are 0: the danger then starts right at the light's
    // radius and there is no grace time.
    _timeSpentInUnsafeZone = player != nullptr ? player->timeSpentInUnsafeZone() : 0.0f;
    _warningDistance = player != nullptr ? player->warningDistanceUnsafeZone() : 0.0f;
}

void UnsafeZoneEnterProcessing::Run() {
    if (_gamePlay->Empty()) {
        // Leaving play re-arms the skip, so the next stretch of play also loses its first frame.
        _firstFrameSkipped = false;
        return;
    }
    if (!_firstFrameSkipped) {
        _firstFrameSkipped = true;  // the level's lights settle in the first frame of play
        return;
    }
    for (platform::ecs::Entity player : *_players) {
        Enter(player);
    }
}

void UnsafeZoneEnterProcessing::Enter(platform::ecs::Entity player) {
    const std::vector<OpenLight> lights = OpenLights(*_world, *_zones);
    const platform::SceneObject* object = _world->Get<Core::SceneView>(player).SceneObject.Get();
    // With no open light at all there is nothing to leave, so no danger starts. Otherwise, with a
    // radius of 5 and a warning distance of 2, the player is marked from 7 units on.
    if (lights.empty() || object == nullptr ||
        InsideSomeLight(lights, object->GetTransform().Position(), _warningDistance)) {
        return;
    }
    for (platform::ecs::Entity zone : *_zones) {
        const UnlockableZones::LightComponent* light =
            _world->Get<UnlockableZones::LightCircle>(zone).View.Get();
        const UnlockableZones::ZoneUnlockProgressComponent* progress =
            _world->Get<UnlockableZones::Unlockable>(zone).View.Get();
        platform::ParticleEffect* call = light != nullptr ? light->lightVfx() : nullptr;
        if (call != nullptr && progress != nullptr && progress->isUnlocked() &&
            !call->IsPlaying()) {
            call->Play(true);
        }
    }
    platform::Log::Info("enter to unsafe zone");
    // The fight waits for this field, while the banner runs its own tween from the same number;
    // the banner reaching zero does not start the fight.
    _world->Add<UnsafeZone>(player).Time = _timeSpentInUnsafeZone;
    for (platform::ecs::Entity banner : *_banners) {
        if (DangerZoneUI* view = _world->Get<DangerZoneView>(banner).View.Get()) {
            view->Show(_timeSpentInUnsafeZone);
        }
    }
}

}  // namespace Modules::MV::UnsafeZones
