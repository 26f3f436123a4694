/*
 * Looks up a holder's inventory, storage or pile layout from its entity, and files transfer and
 * spawn requests as entities that carry a signal component. The lookups return borrowed pointers,
 * which callers must test for null before use. The request helpers move no stock and create no
 * unit themselves; they record who gives, who receives and which kind.
 */
#pragma once

#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "arcade_mechanic/resources/resource_storage.h"
#include "arcade_mechanic/transfer/transfer_components.h"
#include "platform/ecs/world.h"

namespace Modules::ArcadeIdleMechanic {

// The holder's inventory, storage or pile layout; null when it has none (or it is gone).
inline InventoryComponent* InventoryOf(platform::ecs::World& world, platform::ecs::Entity entity) {
    // The liveness test comes first, so a dead entity never reaches the component lookup.
    if (!world.IsAlive(entity) || !world.Has<ResourceInventory>(entity)) {
        return nullptr;
    }
    return world.Get<ResourceInventory>(entity).InventoryComponent.Get();
}

inline IResourceStorage* StorageOf(platform::ecs::World& world, platform::ecs::Entity entity) {
    if (!world.IsAlive(entity) || !world.Has<ResourceStorage>(entity)) {
        return nullptr;
    }
    return world.Get<ResourceStorage>(entity).StorageComponent.Get();
}

inline IResourceStorageVisualization* VisualizationOf(platform::ecs::World& world,
                                                      platform::ecs::Entity entity) {
    if (!world.IsAlive(entity) || !world.Has<ResourceStorageVisualization>(entity)) {
        return nullptr;
    }
    return world.Get<ResourceStorageVisualization>(entity).StorageVisualization.Get();
}

// A one-unit transfer request on an entity of its own.
inline void RequestTransfer(platform::ecs::World& world, platform::ecs::Entity source,
                            platform::ecs::Entity target, int typeId) {
    // A fresh entity per call keeps requests apart: three calls for the same pair leave three
    // entities with one transfer each.
    world.Add<TransferResourceSignal>(world.NewEntity())
        .Transfers.push_back({source, target, typeId});
}

// A spawn request on an entity of its own.
inline void RequestSpawn(platform::ecs::World& world, int typeId,
                         const platform::Ref<platform::SceneObject>& spawnPosition,
                         platform::ecs::Entity source, platform::ecs::Entity target, bool loaded) {
    // Again a new entity for each call, so one source can have several spawns pending at once.
    SpawnResourceSignal& spawn = world.Add<SpawnResourceSignal>(world.NewEntity());
    spawn.ResourceTypeId = typeId;
    spawn.SpawnPosition = spawnPosition;
    spawn.SourceEntity = source;
    spawn.TargetEntity = target;
    spawn.LoadedResource = loaded;
}

}  // namespace Modules::ArcadeIdleMechanic
