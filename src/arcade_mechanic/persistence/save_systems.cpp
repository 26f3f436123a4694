/*
 * Connects the inventories in the world with the saved state. Tags and signals drive the work: one
 * tag asks for saved counts to be loaded, another for their units to be spawned again, and an
 * update signal for changed counts to be stored. Writing the preference store is a separate step
 * that waits for a SaveIdleGameTag, so changed counts alone do not cause a write here.
 */
#include "arcade_mechanic/persistence/save_systems.h"

#include <algorithm>

#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/persistence/save_components.h"
#include "arcade_mechanic/resources/debug_printer.h"
#include "arcade_mechanic/resources/resource_access.h"

namespace Modules::ArcadeIdleMechanic {

void LoadAndInitIdleGame::Init() {
    IdleGameSaveLoader& save = IdleGameSaveLoader::Instance();
    // State loaded earlier in the run is kept, and the debug printing switch is then left as it is
    // too.
    if (save.IsLoaded) {
        return;
    }
    save.Load(_unlockables, _upgrades);
    ArcadeIdleMechanicDebugPrinter::SetActive(_resources.isDebugPrintingEnabled);
}

void LoadInventories::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _toLoad = &resolver.Filter<LoadInventoryTag>().Inc<ResourceInventory>().End();
}

void LoadInventories::Run() {
    for (platform::ecs::Entity entity : *_toLoad) {
        if (InventoryComponent* inventory = InventoryOf(*_world, entity)) {
            inventory->LoadResources();
        }
        // The tag goes even when no inventory component was found, so each request is handled
        // once.
        _world->Del<LoadInventoryTag>(entity);
    }
}

void RespawnLoadedResourcesInInventories::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _toRespawn = &resolver.Filter<ResourceInventory>().Inc<RespawnLoadedResourcesTag>().End();
}

void RespawnLoadedResourcesInInventories::Run() {
    for (platform::ecs::Entity entity : *_toRespawn) {
        if (InventoryComponent* inventory = InventoryOf(*_world, entity)) {
            Respawn(entity, *inventory);
        }
        _world->Del<RespawnLoadedResourcesTag>(entity);
    }
}

// Units beyond what the holder's storage can take are not made: the count stays, but no unit
// would have a place to stand. A holder without a storage gets at most kMaxRespawnedUnits of a
// kind, whatever the saved count says.
void RespawnLoadedResourcesInInventories::Respawn(platform::ecs::Entity entity,
                                                  const InventoryComponent& inventory) {
    const platform::Ref<platform::SceneObject> at(&inventory.GetObject());
    const IResourceStorage* storage = StorageOf(*_world, entity);
    // -1 stands for "no limit from a storage" and covers both a missing storage and a negative
    // free space. A full storage gives 0, which lets no unit through.
    int room = storage != nullptr ? storage->FreeSpace() : -1;
    if (room < 0) {
        room = -1;
    }
    for (const auto& [typeId, amount] : inventory.GetResources()) {
        const ResourceParameters* parameters = _config.GetResourceParameters(typeId);
        // A resource type the config does not know is skipped and takes up no room.
        if (parameters == nullptr) {
            continue;
        }
        // Whole units only: an amount of 25 at 10 per unit gives 2 units. An amount per unit of 0
        // gives none and avoids dividing by zero.
        int units = parameters->resourceAmountInOneUnit != 0
                        ? amount / parameters->resourceAmountInOneUnit
                        : 0;
        // Applies with a storage as well, and turns a negative count into 0 so that it cannot add
        // to the room below.
        units = std::clamp(units, 0, kMaxRespawnedUnits);
        if (room != -1) {
            units = std::min(units, room);
            // The room is shared by all kinds: with space for 5, a first kind of 3 units leaves 2
            // for the next ones, in the order GetResources lists them.
            room -= units;
        }
        for (int i = 0; i < units; ++i) {
            RequestSpawn(*_world, typeId, at, platform::ecs::NullEntity, entity, true);
        }
    }
}

void SaveResources::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _updated = &resolver.Filter<ResourceInventory>().Inc<InventoryUpdateSignal>().End();
}

void SaveResources::Run() {
    // The config can switch off storing counts altogether.
    if (!_config.isResourceSaveLoadEnabled) {
        return;
    }
    for (platform::ecs::Entity entity : *_updated) {
        if (InventoryComponent* inventory = InventoryOf(*_world, entity)) {
            inventory->SaveResources();
        }
    }
}

void SaveIdleGame::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _requests = &resolver.Filter<SaveIdleGameTag>().End();
}

void SaveIdleGame::Run() {
    if (_requests->Empty()) {
        return;
    }
    IdleGameSaveLoader::Instance().Save();
    // Requests are cleared after the write, so several in one frame cost one save and none carries
    // over to cause another.
    _world->GetPool<SaveIdleGameTag>().RemoveAll();
}

}  // namespace Modules::ArcadeIdleMechanic
