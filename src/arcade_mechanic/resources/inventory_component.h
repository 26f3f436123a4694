#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "arcade_mechanic/resources/resources_config.h"
#include "core/view_binding/view_component.h"
#include "platform/core/asset_ref.h"
#include "platform/ecs/world.h"

namespace Modules::ArcadeIdleMechanic {

// A cap on one kind.
struct ResourceLimit {
    int resourceTypeId = 0;
    int maxAmount = 0;

    template <class V>
    void Fields(V& v) {
        v("resourceTypeId", resourceTypeId);
        v("maxAmount", maxAmount);
    }
};

// The count ledger of one holder: what it has, what it may take, and its id in the save.
class InventoryComponent final : public Core::ViewComponent {
public:
    // Take fixedInventoryId as the id; otherwise a unique id is generated (spawned clients).
    bool useFixedId = true;
    // The id is given later by the carrier spawner.
    bool isCarrier = false;
    std::string fixedInventoryId;
    std::string idGenerationPrefix;
    // The kinds this inventory can store.
    std::vector<ResourceType> resourceTypeIdsOfWhatInventoryCanStore;
    int maxInventoryCapacityWithoutUpgrades = -1;  // total amount; -1: unlimited
    std::vector<ResourceLimit> resourceStorageLimitsByTypes;
    platform::AssetRef<ResourcesConfig> resourcesConfig;
    bool shouldSaveInventory = false;

    template <class V>
    void Fields(V& v) {
        v("useFixedId", useFixedId);
        v("isCarrier", isCarrier);
        v("fixedInventoryId", fixedInventoryId);
        v("idGenerationPrefix", idGenerationPrefix);
        v("resourceTypeIdsOfWhatInventoryCanStore", resourceTypeIdsOfWhatInventoryCanStore);
        v("maxInventoryCapacityWithoutUpgrades", maxInventoryCapacityWithoutUpgrades);
        v("resourceStorageLimitsByTypes", resourceStorageLimitsByTypes);
        v("resourcesConfig", resourcesConfig);
        v("shouldSaveInventory", shouldSaveInventory);
        v.State("InventoryId", _inventoryId);
        v.State("_resourceCountersInInventory", _resourceCountersInInventory);
        v.State("_currentResourceCount", _currentResourceCount);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                    bool parentOnScene) override;

    const std::string& InventoryId() const { return _inventoryId; }
    void SetInventoryId(const std::string& id) { _inventoryId = id; }
    platform::ecs::Entity Entity() const { return _entity; }

    std::string GenerateUniqueInventoryId();
    int GetMaxCapacityWithUpgrades() const;
    bool HasSpaceFor(int typeId, int amount) const;
    bool HasFreeSpace(int amount) const;
    bool HasSkillToGather(int typeId) const;
    int GetTypeLimit(int typeId) const;
    bool FitsTypeLimit(int typeId, int amount) const;
    std::map<int, int> GetMaxCapacitiesByTypes() const;

    // Adds (or, when negative, removes) an amount and signals the change on the entity.
    void AddResource(int typeId, int amount);
    bool Has(int typeId, int amount) const;
    int ResourceAmountOfType() const { return _currentResourceCount; }
    int ResourceAmountOfType(int typeId) const;
    bool IsEmpty() const { return _currentResourceCount == 0; }
    const std::map<int, int>& GetInventory() const { return _resourceCountersInInventory; }
    const std::map<int, int>& GetResources() const { return _resourceCountersInInventory; }

    void SaveResources();
    void LoadResources();
    bool SaveLoadIsEnabled() const;

    // The holder's name in reports: its id, else its object's name.
    std::string HolderName() const;

private:
    // The world while it exists, else null.
    platform::ecs::World* LiveWorld() const;
    template <class T>
    bool EntityHas() const {
        platform::ecs::World* world = LiveWorld();
        return world != nullptr && world->IsAlive(_entity) && world->Has<T>(_entity);
    }
    int ClampTotal(int64_t total) const;
    std::map<int, int> BoundLoadedCounts(const std::map<int, int>& saved) const;
    void RequestSave() const;

    std::string _inventoryId;
    std::map<int, int> _resourceCountersInInventory;
    int _currentResourceCount = 0;
    platform::ecs::Entity _entity;
    platform::ecs::World* _world = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
