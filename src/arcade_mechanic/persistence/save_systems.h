#pragma once

#include "arcade_mechanic/interactive_zones/unlockables_config.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/resources_config.h"
#include "arcade_mechanic/upgrades/upgrades_config.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Loads the save holder once per run, when the group first starts.
class LoadAndInitIdleGame final : public platform::ecs::IInitSystem {
public:
    LoadAndInitIdleGame(const UnlockablesConfig* unlockables, const UpgradesConfig* upgrades,
                        const ResourcesConfig& resources)
        : _unlockables(unlockables), _upgrades(upgrades), _resources(resources) {}

    void Init() override;

private:
    const UnlockablesConfig* _unlockables;
    const UpgradesConfig* _upgrades;
    const ResourcesConfig& _resources;
};

// Gives each new inventory its saved counts, in the first frame after it became an entity.
class LoadInventories final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _toLoad = nullptr;
};

// Re-creates the units of loaded counts, landing at once and without counting them again.
class RespawnLoadedResourcesInInventories final : public platform::ecs::IRunSystem {
public:
    static constexpr int kMaxRespawnedUnits = 1000;

    explicit RespawnLoadedResourcesInInventories(const ResourcesConfig& config) : _config(config) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Respawn(platform::ecs::Entity entity, const InventoryComponent& inventory);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _toRespawn = nullptr;
    const ResourcesConfig& _config;
};

// Stores the counts of every inventory that changed this frame.
class SaveResources final : public platform::ecs::IRunSystem {
public:
    explicit SaveResources(const ResourcesConfig& config) : _config(config) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _updated = nullptr;
    const ResourcesConfig& _config;
};

// Writes the store once when anything asked for a save this frame.
class SaveIdleGame final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _requests = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
