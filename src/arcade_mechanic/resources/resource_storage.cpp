/*
 * Keeps a holder's units in a list ordered by arrival and answers questions about count, amount
 * and room from it. EntityInit stores the world pointer through which the other methods see
 * whether a unit is alive or flying, so it has to run before they can tell. Capacity is measured
 * in units, whereas the per-kind totals add up the amount in each unit: three units of 5 fill
 * three places but count as 15.
 */
#include "arcade_mechanic/resources/resource_storage.h"

#include <algorithm>

#include "arcade_mechanic/transfer/transfer_components.h"

namespace Modules::ArcadeIdleMechanic {

void StackResourceStorage::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                      bool) {
    _world = &world;
    world.GetOrAdd<ResourceStorage>(entity).StorageComponent = this;
}

void StackResourceStorage::PutResource(const ResourceUnit& unit, platform::ecs::Entity unitEntity) {
    // A GUID is held at most once; storing the same unit again leaves the first entry and its
    // position untouched.
    if (HasResourceGuid(unit.ResourceGUID)) {
        return;
    }
    _resourceStorageOrderStack.push_back({static_cast<int>(unit.ResourceTypeId), unit.ResourceGUID,
                                          unit.ResourceAmount, unitEntity});
}

platform::ecs::Entity StackResourceStorage::TakeResourceOfType(int typeId) {
    const bool worldExists = _world != nullptr && platform::ecs::World::Exists(_world);
    // Walks from newest to oldest by index; erasing at `i` shifts only entries already visited, so
    // the walk stays valid. With A, B, C of one kind, where C is flying and B is dead, C is kept,
    // B is dropped and A is returned.
    for (size_t i = _resourceStorageOrderStack.size(); i-- > 0;) {
        const ResourceInInventory& entry = _resourceStorageOrderStack[i];
        if (entry.resourceTypeId != typeId) {
            continue;
        }
        if (worldExists && !_world->IsAlive(entry.resourceEntity)) {
            // The unit was destroyed elsewhere: its entry is stale.
            _resourceStorageOrderStack.erase(_resourceStorageOrderStack.begin() +
                                             static_cast<long>(i));
            continue;
        }
        if (worldExists && _world->Has<FlyingToDestination>(entry.resourceEntity)) {
            continue;
        }
        const platform::ecs::Entity taken = entry.resourceEntity;
        _resourceStorageOrderStack.erase(_resourceStorageOrderStack.begin() + static_cast<long>(i));
        return taken;
    }
    return platform::ecs::NullEntity;
}

int StackResourceStorage::ResourceAmountOfType(int typeId) const {
    int amount = 0;
    for (const ResourceInInventory& entry : _resourceStorageOrderStack) {
        if (entry.resourceTypeId == typeId) {
            amount += entry.resourceAmount;
        }
    }
    return amount;
}

bool StackResourceStorage::HasResourceGuid(int guid) const {
    return std::any_of(
        _resourceStorageOrderStack.begin(), _resourceStorageOrderStack.end(),
        [guid](const ResourceInInventory& entry) { return entry.resourceGuid == guid; });
}

bool StackResourceStorage::HasSpace() const {
    return maxStorageCapacity == -1 || ResourceCount() < maxStorageCapacity;
}

int StackResourceStorage::FreeSpace() const {
    // The clamp keeps an overfull storage from looking unlimited: a cap of 10 with 11 units held
    // would otherwise give -1.
    return maxStorageCapacity == -1 ? -1 : std::max(0, maxStorageCapacity - ResourceCount());
}

int StackResourceStorage::IncomingAmountOfType(int typeId) const {
    if (_world == nullptr || !platform::ecs::World::Exists(_world)) {
        return 0;
    }
    int amount = 0;
    for (const ResourceInInventory& entry : _resourceStorageOrderStack) {
        const platform::ecs::Entity unit = entry.resourceEntity;
        if (entry.resourceTypeId != typeId || !_world->IsAlive(unit)) {
            continue;
        }
        // A unit told to fly but not yet flying counts as incoming too, unless it is sent without
        // animation. A unit with both components is still added once.
        const bool sent =
            _world->Has<StartResourceFlightToStorageSignal>(unit) &&
            !_world->Get<StartResourceFlightToStorageSignal>(unit).SendWithoutAnimation;
        if (sent || _world->Has<FlyingToDestination>(unit)) {
            amount += entry.resourceAmount;
        }
    }
    return amount;
}

}  // namespace Modules::ArcadeIdleMechanic
