#pragma once

#include "core/view_binding/view_component.h"

namespace Modules::MV::UnlockableZones {

// Makes the zone a safe zone, named after its scene object.
class SafeZoneViewComponent final : public Core::ViewComponent {
public:
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
};

}  // namespace Modules::MV::UnlockableZones
