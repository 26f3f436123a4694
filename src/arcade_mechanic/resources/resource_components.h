#pragma once

#include <string>
#include <vector>

#include "arcade_mechanic/resources/resources_config.h"
#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

class InventoryComponent;
class IResourceStorage;
class IResourceStorageVisualization;

// One physical unit of a resource.
struct ResourceUnit {
    int ResourceAmount = 0;
    ResourceType ResourceTypeId = ResourceType::Money;
    bool IsMoney = false;
    int ResourceGUID = 0;
    platform::Ref<platform::SceneObject> Transform;  // the unit's scene object

    template <class V>
    void Fields(V& v) {
        v("ResourceAmount", ResourceAmount);
        v("ResourceTypeId", ResourceTypeId);
        v("IsMoney", IsMoney);
        v("ResourceGUID", ResourceGUID);
        v("Transform", Transform);
    }
};

// The count ledger of a holder.
struct ResourceInventory {
    platform::Ref<Modules::ArcadeIdleMechanic::InventoryComponent> InventoryComponent;

    template <class V>
    void Fields(V& v) {
        v("InventoryComponent", InventoryComponent);
    }
};

// The physical storage of a holder.
struct ResourceStorage {
    platform::InterfaceRef<IResourceStorage> StorageComponent;

    template <class V>
    void Fields(V& v) {
        v("StorageComponent", StorageComponent);
    }
};

// The pile layout of a holder's storage.
struct ResourceStorageVisualization {
    platform::InterfaceRef<IResourceStorageVisualization> StorageVisualization;

    template <class V>
    void Fields(V& v) {
        v("StorageVisualization", StorageVisualization);
    }
};

// Role markers of holders.
struct ResourceStorageForClientsTag {};
struct ResourceStorageForEmployeesTag {};
struct GarbageCollectorTag {};
struct HasInfiniteResourcesTag {};

// Where a client puts the payment for goods taken from this storage.
struct ReferenceToMoneyStorage {
    std::string MoneyStorageId;

    template <class V>
    void Fields(V& v) {
        v("MoneyStorageId", MoneyStorageId);
    }
};

// Where a source stores what it spawns.
struct ReferenceToResourceStorage {
    std::string StorageId;

    template <class V>
    void Fields(V& v) {
        v("StorageId", StorageId);
    }
};

// How a storage hands out goods.
struct ResourceTakingParameters {
    bool IfClientTakeAllInOneInteraction = false;
    bool TakeResourcesWithoutAnimation = false;

    template <class V>
    void Fields(V& v) {
        v("IfClientTakeAllInOneInteraction", IfClientTakeAllInOneInteraction);
        v("TakeResourcesWithoutAnimation", TakeResourcesWithoutAnimation);
    }
};

// One-frame: the holder gained resources this frame (parallel lists, one entry per change).
struct CollectedResourceSignal {
    std::vector<int> ResourceTypeIds;
    std::vector<int> ResourceAmounts;

    template <class V>
    void Fields(V& v) {
        v("ResourceTypeIds", ResourceTypeIds);
        v("ResourceAmounts", ResourceAmounts);
    }
};

// One-frame: the holder lost resources this frame; amounts are the negative numbers added.
struct LostResourceSignal {
    std::vector<int> ResourceTypeIds;
    std::vector<int> ResourceAmounts;
    std::vector<std::string> LoserInventoryIds;

    template <class V>
    void Fields(V& v) {
        v("ResourceTypeIds", ResourceTypeIds);
        v("ResourceAmounts", ResourceAmounts);
        v("LoserInventoryIds", LoserInventoryIds);
    }
};

// One-frame: the holder's counts changed this frame.
struct InventoryUpdateSignal {};

// Requests handled by the save holder: load the saved counts, respawn their units.
struct LoadInventoryTag {};
struct RespawnLoadedResourcesTag {};

}  // namespace Modules::ArcadeIdleMechanic
