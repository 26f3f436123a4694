/*
 * Answers a safe zone's unlock signal. UnlockedDuringGameplay decides both whether the circle
 * grows gradually and whether the expansion is reported, under the UID that SafeZoneViewComponent
 * stored.
 */
#include "game/unlockable_zones/safe_zone_unlock_processing.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "core/boot/sdk_wrapper.h"
#include "game/unlockable_zones/unlockable_zone_components.h"

namespace Modules::MV::UnlockableZones {

void SafeZoneUnlockProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _zones = &resolver.Filter<SafeZoneTag>()
                  .Inc<LightCircle>()
                  .Inc<ArcadeIdleMechanic::UnlockedSignal>()
                  .End();
}

void SafeZoneUnlockProcessing::Run() {
    for (platform::ecs::Entity zone : *_zones) {
        const bool duringGameplay =
            _world->Get<ArcadeIdleMechanic::UnlockedSignal>(zone).UnlockedDuringGameplay;
        // The light is optional: a zone whose view is gone is still reported below.
        if (LightComponent* light = _world->Get<LightCircle>(zone).View.Get()) {
            light->LightRadiusUnlock(duringGameplay);
        }
        if (duringGameplay) {
            Core::SDKWrapper::ZoneExpansion(_world->Get<SafeZoneTag>(zone).UID);
        }
    }
}

}  // namespace Modules::MV::UnlockableZones
