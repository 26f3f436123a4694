/*
 * Fills in a spawned unit's ResourceUnit from the config entry for its kind. The template's own
 * config wins over the one given through SetSpawningConfig, which therefore has to be called
 * before the spawn to have an effect.
 */
#include "arcade_mechanic/resources/resource_unit_template.h"

#include "arcade_mechanic/resources/debug_printer.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

void ResourceUnitTemplate::OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    const int typeId = static_cast<int>(resourceTypeId);
    const ResourcesConfig* config = resourceConfig ? resourceConfig.Get() : _spawningConfig;
    const ResourceParameters* parameters =
        config != nullptr ? config->GetResourceParameters(typeId) : nullptr;
    // Without an entry the kind is reported, and the unit gets no ResourceUnit here and uses up no
    // GUID.
    if (parameters == nullptr) {
        ReportMissingResourceKind(typeId, GetObject().Name());
        return;
    }
    ResourceUnit& unit = world.GetOrAdd<ResourceUnit>(entity);
    unit.ResourceTypeId = resourceTypeId;
    unit.ResourceAmount = parameters->resourceAmountInOneUnit;
    unit.IsMoney = parameters->isMoney;
    unit.ResourceGUID = ++_nextResourceGuid;
    unit.Transform = platform::Ref<platform::SceneObject>(&GetObject());
}

}  // namespace Modules::ArcadeIdleMechanic
