#pragma once

#include <memory>
#include <string>
#include <vector>

#include "arcade_mechanic/interactive_zones/unlockables_config.h"
#include "arcade_mechanic/npc/clients/clients_config.h"
#include "arcade_mechanic/resources/resources_config.h"
#include "arcade_mechanic/upgrades/upgrades_config.h"
#include "core/ecs_host/systems_provider.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"

namespace Modules::ArcadeIdleMechanic {

// The arcade idle mechanic as one ordered group, "ArcadeIdleMechanicSystems": resources,
// zones, upgrades, saving and the workers. Its systems get the world, the wallets and the time
// service from the host, and the configs below through their constructors.
class ArcadeIdleMechanicProvider final : public platform::Object, public Core::ISystemsProvider {
public:
    platform::AssetRef<ResourcesConfig> resourcesConfig;
    platform::AssetRef<ClientsConfig> clientsConfig;
    platform::AssetRef<UnlockablesConfig> unlockablesConfig;
    platform::AssetRef<UpgradesConfig> upgradesConfig;

    template <class V>
    void Fields(V& v) {
        v("resourcesConfig", resourcesConfig);
        v("clientsConfig", clientsConfig);
        v("unlockablesConfig", unlockablesConfig);
        v("upgradesConfig", upgradesConfig);
    }

    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;

    // The order of the group: every row, and whether its system exists in this build.
    struct Row {
        int number;
        std::string name;
        bool present;
    };
    static std::vector<Row> SystemOrder();
    static std::vector<Row> OneFrameOrder();
};

}  // namespace Modules::ArcadeIdleMechanic
