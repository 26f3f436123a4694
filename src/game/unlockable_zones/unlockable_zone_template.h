#pragma once

#include "arcade_mechanic/interactive_zones/unlockables_config.h"
#include "core/view_binding/view_element.h"
#include "platform/core/asset_ref.h"

namespace Modules::MV::UnlockableZones {

// The root of an unlockable zone: binding makes the entity a pad with an empty interactor list
// and the player's countdown period from the unlockables config.
class UnlockableZoneTemplate final : public Core::ViewElement {
public:
    platform::AssetRef<ArcadeIdleMechanic::UnlockablesConfig> _unlockablesConfig;

    template <class V>
    void Fields(V& v) {
        ViewElement::Fields(v);
        v("_unlockablesConfig", _unlockablesConfig);
    }

protected:
    void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) override;
    // A gate revealed later (by another gate) keeps its content closed while it waits.
    void OnWaitingForActivation(platform::ecs::World& world) override;
};

}  // namespace Modules::MV::UnlockableZones
