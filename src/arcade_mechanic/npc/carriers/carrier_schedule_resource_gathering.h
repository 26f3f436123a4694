#pragma once

#include <map>
#include <vector>

#include "arcade_mechanic/resources/resources_config.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

class InventoryComponent;

// During play, an idle carrier with room for one more unit is sent to gather: first a kind that
// employee storages hold and no storage for clients takes (so it can be thrown away), else the
// kind whose storages for clients are the least filled.
class CarrierScheduleResourceGathering final : public platform::ecs::IRunSystem {
public:
    // The capacity of a kind without limit, and the worst ratio a kind can have.
    static constexpr int InfiniteInventoryCapacity = 9999;

    explicit CarrierScheduleResourceGathering(const ResourcesConfig& config) : _config(config) {}
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    int FindTargetResourceId(const InventoryComponent& carrierInventory);
    bool FindGarbageResourceTypeId(const InventoryComponent& carrierInventory, int& resourceTypeId);
    int FindRarestResourceId(const InventoryComponent& carrierInventory);

private:
    bool SomeClientStorageCanHold(int typeId);
    void SumClientStorages();

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _employeeStorages = nullptr;
    platform::ecs::Filter* _allClientStorages = nullptr;
    platform::ecs::Filter* _unlockedClientStorages = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    const ResourcesConfig& _config;
    // Per kind over the unlocked storages for clients: units held and room (-1: unlimited);
    // the kinds in the order they were first met.
    std::map<int, long long> _stock;
    std::map<int, long long> _capacity;
    std::vector<int> _kindsInOrder;
};

}  // namespace Modules::ArcadeIdleMechanic
