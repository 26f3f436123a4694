/*
 * Sets up the components that the interaction systems filter on when a zone's view is bound to its
 * entity. The zone's type and occupancy come from the template, the periods from the config entry
 * for that type. The components are complete before the config is looked up, so a failed lookup
 * costs only the periods.
 */
#include "arcade_mechanic/interactive_zones/interactive_zone_template.h"

#include <string>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

void InteractiveZoneTemplate::OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    InteractiveZone& zone = world.GetOrAdd<InteractiveZone>(entity);
    zone.CanBeOccupied = canBeOccupied;
    zone.InteractiveZoneType = interactiveZoneType;
    // Assigned afresh, so interactors from an earlier binding of the same entity do not carry
    // over.
    world.GetOrAdd<CurrentlyInteractingList>(entity) = CurrentlyInteractingList{};

    // Without parameters the periods stay 0: the zone still works, activating every frame,
    // and the error names the zone so the designer can add the missing entry.
    InteractionTimers& timers = world.GetOrAdd<InteractionTimers>(entity);
    // This also drops countdowns left in an existing component.
    timers = InteractionTimers{};
    const InteractiveZonesConfig* config = interactiveZonesConfig.Get();
    // A missing config and a config without this type both end as null here; the message below
    // tells them apart.
    const InteractionParameters* parameters =
        config != nullptr ? config->Find(interactiveZoneType) : nullptr;
    if (parameters == nullptr) {
        const std::string where = config != nullptr
                                      ? "no interaction parameters in " + config->Name()
                                      : "no interactive zones config";
        platform::Log::Error("Interactive zone " + GetObject().Name() + " (zone type " +
                             std::to_string(interactiveZoneType) + "): " + where);
        return;
    }
    // These are base values; upgrades are applied later, when a period is asked for, so they must
    // not be worked in here.
    timers.PlayerTimeUntilActivationWithoutUpgrades = parameters->playerInteractionTime;
    timers.CarrierTimeUntilActivationWithoutUpgrades = parameters->carrierInteractionTime;
    timers.ClientTimeUntilActivationWithoutUpgrades = parameters->clientInteractionTime;
    timers.AutoResourceSpawnTimeWithoutUpgrades = parameters->autoResourceSpawnTime;
}

}  // namespace Modules::ArcadeIdleMechanic
