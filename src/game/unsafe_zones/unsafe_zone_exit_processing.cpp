/*
 * Takes the UnsafeZone mark off a player who stands within the radius of an open light again, and
 * hides the banners. Removing the mark stops the grace countdown, which runs just for marked
 * players, and puts the player back under the entry system's watch.
 */
#include "game/unsafe_zones/unsafe_zone_exit_processing.h"

#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/player/player_components.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "game/unsafe_zones/danger_zone_ui.h"
#include "game/unsafe_zones/unsafe_zone_components.h"
#include "game/unsafe_zones/unsafe_zone_geometry.h"
#include "platform/log/log.h"

namespace Modules::MV::UnsafeZones {

void UnsafeZoneExitProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _zones = &resolver.Filter<UnlockableZones::Unlockable>()
                  .Inc<UnlockableZones::LightCircle>()
                  .Exc<UnsafeZone>()
                  .End();
    _players = &resolver.Filter<Player::Player>().Inc<Core::SceneView>().Inc<UnsafeZone>().End();
    _banners = &resolver.Filter<DangerZoneView>().End();
}

void UnsafeZoneExitProcessing::Run() {
    // Leaves before the lights are gathered, since that list is of no use when nobody is marked.
    if (_gamePlay->Empty() || _players->Empty()) {
        return;
    }
    const std::vector<OpenLight> lights = OpenLights(*_world, *_zones);
    for (platform::ecs::Entity player : *_players) {
        const platform::SceneObject* object =
            _world->Get<Core::SceneView>(player).SceneObject.Get();
        // A player without a scene object stays marked, and so does one in a level with no open
        // light, as an empty list holds no position.
        if (object == nullptr ||
            !InsideSomeLight(lights, object->GetTransform().Position(), 0.0f)) {
            continue;
        }
        platform::Log::Info("exit from unsafe zone");
        // The time left goes with the component, so the next step into the dark starts from the
        // full grace time. UnsafeZoneFightStarted is not touched here.
        _world->Del<UnsafeZone>(player);
        for (platform::ecs::Entity banner : *_banners) {
            if (DangerZoneUI* view = _world->Get<DangerZoneView>(banner).View.Get()) {
                view->Hide();
            }
        }
    }
}

}  // namespace Modules::MV::UnsafeZones
