#pragma once

#include "core/view_binding/view_component.h"
#include "game/combat/navigation/navigation_config.h"
#include "platform/core/asset_ref.h"
#include "platform/navigation/navigation_agent.h"

namespace Modules::MV::Navigations {

// Binds a unit's navigation agent with the config's stopping distance, speed multiplier and
// acceleration.
class NavigationComponent final : public Core::ViewComponent {
public:
    platform::Ref<platform::NavigationAgent> agent;
    platform::AssetRef<NavigationConfig> navigationConfig;

    template <class V>
    void Fields(V& v) {
        v("agent", agent);
        v("navigationConfig", navigationConfig);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

private:
    void InitAgent(platform::NavigationAgent& unitAgent, const NavigationConfig& config);
};

}  // namespace Modules::MV::Navigations
