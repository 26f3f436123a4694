#pragma once

#include <vector>

#include "arcade_mechanic/npc/clients/clients_config.h"
#include "core/view_binding/view_component.h"
#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"
#include "platform/core/random.h"

namespace Modules::ArcadeIdleMechanic {

// Spawns clients from its templates around its position and counts the live ones. During play
// it also drives itself: whenever its countdown (`SpawnCooldown`) is gone it spawns one client if
// the cap allows, then starts a new countdown.
class ClientSpawnerComponent final : public Core::ViewComponent {
public:
    std::vector<platform::AssetRef<platform::ObjectTemplate>> clientVariantsTemplates;
    platform::AssetRef<ClientsConfig> clientsConfig;

    template <class V>
    void Fields(V& v) {
        v("clientVariantsTemplates", clientVariantsTemplates);
        v("clientsConfig", clientsConfig);
        v.State("_numberOfActiveClients", _numberOfActiveClients);
        v.State("_spawnedClients", _spawnedClients);
        v.State("_minimized", _minimized);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

    void SpawnRandomClient();
    void SpawnClient(const platform::ObjectTemplate& clientTemplate);
    bool CanSpawn(int maxSpawnCountIncrease) const;
    void DecreaseActiveClientsCount();
    int NumberOfActiveClients() const { return _numberOfActiveClients; }
    // Clients spawned since the level started.
    int Spawned() const { return _spawnedClients; }
    // The platform's pause callback: while paused fewer clients are let in.
    void OnApplicationPause(bool pauseStatus) { _minimized = pauseStatus; }

    // The next countdown: Max(min, Rand(lower, upper) - speedup), speedup per two buildings.
    float NextCooldown(int buildings);
    // One more client per two buildings (storages for clients beyond the first, open).
    static int SpawnCountIncrease(int buildings) { return buildings / 2; }

    void Update() override;

private:
    const ClientsConfig& Config() const;
    int OpenBuildings() const;

    platform::Random _random;
    platform::ecs::World* _world = nullptr;
    platform::ecs::Entity _entity;
    int _numberOfActiveClients = 0;
    int _spawnedClients = 0;
    bool _minimized = false;
    bool _reported = false;
};

}  // namespace Modules::ArcadeIdleMechanic
