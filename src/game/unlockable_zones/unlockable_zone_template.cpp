/*
 * Turns a spawned entity into a pad with nobody on it and gives it the player's countdown from the
 * config asset. While a zone still waits to appear, it also passes the call on to the zone's
 * progress components, so that they close what they guard. The price and the lock itself are set
 * later, when those components bind.
 */
#include "game/unlockable_zones/unlockable_zone_template.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "game/unlockable_zones/zone_unlock_progress_component.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::UnlockableZones {

void UnlockableZoneTemplate::OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    world.GetOrAdd<InteractiveZone>(entity);
    world.GetOrAdd<CurrentlyInteractingList>(entity) = CurrentlyInteractingList{};

    // Only the player pays at a zone; every other interactor activates every frame.
    static const ArcadeIdleMechanic::UnlockablesConfig defaults;
    const ArcadeIdleMechanic::UnlockablesConfig* config = _unlockablesConfig.Get();
    if (config == nullptr) {
        platform::Log::Error("Zone> " + GetObject().Name() +
                             ": no UnlockablesConfig is set, the default interaction time is used");
        config = &defaults;
    }
    ArcadeIdleMechanic::InteractionTimers& timers =
        world.GetOrAdd<ArcadeIdleMechanic::InteractionTimers>(entity);
    // Assigning a fresh value first clears whatever timers the entity already had, so the fields
    // not set below start from their defaults.
    timers = ArcadeIdleMechanic::InteractionTimers{};
    timers.PlayerTimeUntilActivationWithoutUpgrades = config->interactionTime();
    timers.CarrierTimeUntilActivationWithoutUpgrades = -1.0f;
    timers.ClientTimeUntilActivationWithoutUpgrades = -1.0f;
    timers.AutoResourceSpawnTimeWithoutUpgrades = -1.0f;
}

void UnlockableZoneTemplate::OnWaitingForActivation(platform::ecs::World& world) {
    for (const auto& component : _components) {
        // The progress component is not bound yet at this point and holds no world of its own, so
        // the world is handed over.
        if (auto* progress = dynamic_cast<ZoneUnlockProgressComponent*>(component.Get())) {
            progress->GuardUntilBound(world);
        }
    }
}

}  // namespace Modules::MV::UnlockableZones
