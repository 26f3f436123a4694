/*
 * Turns the scene settings of a source into ECS components when its entity is set up. The
 * configured kind leads to its parameters, then to the unit template and the unit on its
 * prototype. Each link is checked before anything is added, so a broken chain adds neither the
 * source component nor its tags.
 */
#include "arcade_mechanic/sources/resource_source.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/resources/debug_printer.h"
#include "arcade_mechanic/resources/resource_unit_template.h"
#include "platform/log/log.h"

namespace Modules::ArcadeIdleMechanic {

void ResourceSourceComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                         bool) {
    const ResourcesConfig* config = resourcesConfig.Get();
    const ResourceParameters* parameters =
        config != nullptr ? config->GetResourceParameters(_spawnedResourceTypeId()) : nullptr;
    if (parameters == nullptr) {
        ReportMissingResourceKind(_spawnedResourceTypeId(), GetObject().Name());
        return;
    }
    const platform::ObjectTemplate* unitTemplate = parameters->spawnedResourceTemplate.Get();
    const ResourceUnitTemplate* unit =
        unitTemplate != nullptr
            ? unitTemplate->Prototype().GetComponentInChildren<ResourceUnitTemplate>(true)
            : nullptr;
    if (unit == nullptr) {
        platform::Log::Error("Resource source " + GetObject().Name() + ": the unit template of " +
                             parameters->resourceName + " has no ResourceUnitTemplate");
        return;
    }
    ResourceSource& source = world.GetOrAdd<ResourceSource>(entity);
    source.SpawnedResourceTemplate = parameters->spawnedResourceTemplate;
    // The kind is taken from the prototype, not from the setting that found it, so the source
    // agrees with the unit its template holds.
    source.SpawnedResourceTypeId = unit->resourceTypeId;
    source.SpawnPosition = spawnPosition;
    source.AutoSpawnEnabled = autoSpawnEnabled;
    source.InteractAndDestroySource = onceInteractive;
    // The tags are added when their setting is on, but not removed when it is off.
    if (autoSpawnEnabled) {
        world.GetOrAdd<SelfInteractorTag>(entity);
    }
    if (directCollectionIsEnabled) {
        world.GetOrAdd<DirectCollectionSourceTag>(entity);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
