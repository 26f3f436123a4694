/*
 * Declares the scene component that carries an NPC's walking setup from its object to its entity.
 */
#pragma once

#include "arcade_mechanic/npc/navigation_config.h"
#include "core/view_binding/view_component.h"
#include "platform/core/asset_ref.h"
#include "platform/navigation/navigation_agent.h"

namespace Modules::ArcadeIdleMechanic {

// Binds an NPC's navigation agent: configures it from the config, then writes `Navigation`.
class NavigationComponent final : public Core::ViewComponent {
public:
    // May stay unset: EntityInit then looks for an agent on the same object.
    platform::Ref<platform::NavigationAgent> agent;
    // When unset, an error is logged and NavigationConfig's default values apply.
    platform::AssetRef<NavigationConfig> navigationConfig;

    template <class V>
    void Fields(V& v) {
        v("agent", agent);
        v("navigationConfig", navigationConfig);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

private:
    void InitAgent(platform::NavigationAgent& npcAgent, const NavigationConfig& config);
};

}  // namespace Modules::ArcadeIdleMechanic
