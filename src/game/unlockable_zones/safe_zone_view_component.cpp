/*
 * Tags the entity as a safe zone with its scene object's name as UID, so renaming the object
 * changes what SafeZoneUnlockProcessing reports.
 */
#include "game/unlockable_zones/safe_zone_view_component.h"

#include "game/unlockable_zones/unlockable_zone_components.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::UnlockableZones {

void SafeZoneViewComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                       bool) {
    world.GetOrAdd<SafeZoneTag>(entity).UID = GetObject().Name();
}

}  // namespace Modules::MV::UnlockableZones
