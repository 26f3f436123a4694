#pragma once

#include "core/view_binding/view_component.h"
#include "game/combat/ultimates/ultimate_config.h"
#include "platform/core/asset_ref.h"

namespace Modules::MV::Ultimates {

// Makes its unit the owner of an ultimate: writes UltimateOwner from the config.
class UltimateOwnerTagViewComponent final : public Core::ViewComponent {
public:
    platform::AssetRef<UltimateConfig> _config;

    template <class V>
    void Fields(V& v) {
        v("_config", _config);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
};

}  // namespace Modules::MV::Ultimates
