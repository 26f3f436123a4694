#pragma once

#include "arcade_mechanic/interactive_zones/interactive_zones_config.h"
#include "core/view_binding/view_element.h"
#include "platform/core/asset_ref.h"

namespace Modules::ArcadeIdleMechanic {

// The root of every interactive zone: binding makes the entity a zone of its type, with an
// empty interactor list and the base periods of its type's interaction parameters.
class InteractiveZoneTemplate final : public Core::ViewElement {
public:
    int interactiveZoneType = 0;
    // If true, the zone may be occupied by a single interactor at a time. Some interactions,
    // like putting resources into a storage, can be done by several interactors even then.
    bool canBeOccupied = false;
    platform::AssetRef<InteractiveZonesConfig> interactiveZonesConfig;

    template <class V>
    void Fields(V& v) {
        ViewElement::Fields(v);
        v("interactiveZoneType", interactiveZoneType);
        v("canBeOccupied", canBeOccupied);
        v("interactiveZonesConfig", interactiveZonesConfig);
    }

protected:
    void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) override;
};

}  // namespace Modules::ArcadeIdleMechanic
