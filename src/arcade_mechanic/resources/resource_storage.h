#pragma once

#include <optional>
#include <vector>

#include "arcade_mechanic/resources/resource_components.h"
#include "core/view_binding/view_component.h"
#include "platform/ecs/world.h"

namespace Modules::ArcadeIdleMechanic {

// One unit held by a physical storage.
struct ResourceInInventory {
    int resourceTypeId = 0;
    int resourceGuid = 0;
    int resourceAmount = 0;
    platform::ecs::Entity resourceEntity;

    template <class V>
    void Fields(V& v) {
        v("resourceTypeId", resourceTypeId);
        v("resourceGuid", resourceGuid);
        v("resourceAmount", resourceAmount);
        v("resourceEntity", resourceEntity);
    }
};

// The physical units a holder keeps.
class IResourceStorage {
public:
    virtual ~IResourceStorage() = default;
    virtual void PutResource(const ResourceUnit& unit, platform::ecs::Entity unitEntity) = 0;
    // The most recently stored unit of the kind that is not flying; the null entity if none.
    virtual platform::ecs::Entity TakeResourceOfType(int typeId) = 0;
    // Units in flight included.
    virtual int ResourceAmountOfType(int typeId) const = 0;
    virtual bool HasResourceGuid(int guid) const = 0;
    virtual bool HasSpace() const = 0;
    // How many more units it can take; -1 when there is no limit.
    virtual int FreeSpace() const = 0;
    virtual int ResourceCount() const = 0;
    // The amount of the kind held in units that are still on their way in.
    virtual int IncomingAmountOfType(int typeId) const = 0;
};

// Where a holder's units are drawn.
class IResourceStorageVisualization {
public:
    virtual ~IResourceStorageVisualization() = default;
    virtual void AllocateStorageCell(const ResourceUnit& unit) = 0;
    virtual void DeallocateStorageCell(int guid) = 0;
    // The cell's object, or null.
    virtual platform::SceneObject* GetResourceStorageTransform(int guid) const = 0;
    // Moves units down into freed cells.
    virtual void UpdateStorage() = 0;
};

// A storage that keeps its units in the order they came, oldest first.
class StackResourceStorage final : public Core::ViewComponent, public IResourceStorage {
public:
    int maxStorageCapacity = -1;  // in units; -1: unlimited

    template <class V>
    void Fields(V& v) {
        v("maxStorageCapacity", maxStorageCapacity);
        v.State("_resourceStorageOrderStack", _resourceStorageOrderStack);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

    void PutResource(const ResourceUnit& unit, platform::ecs::Entity unitEntity) override;
    platform::ecs::Entity TakeResourceOfType(int typeId) override;
    int ResourceAmountOfType(int typeId) const override;
    bool HasResourceGuid(int guid) const override;
    bool HasSpace() const override;
    int FreeSpace() const override;
    int IncomingAmountOfType(int typeId) const override;
    int ResourceCount() const override {
        return static_cast<int>(_resourceStorageOrderStack.size());
    }

    const std::vector<ResourceInInventory>& Entries() const { return _resourceStorageOrderStack; }

private:
    std::vector<ResourceInInventory> _resourceStorageOrderStack;
    platform::ecs::World* _world = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
