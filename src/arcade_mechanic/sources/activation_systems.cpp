/*
 * Turns zone activations into spawn and transfer requests: one system spawns from activated
 * sources, one puts resources into activated storages and bins, and one takes them out. Each
 * system's Resolve must run before its Run, because it fills in the world and the filters that Run
 * walks. Locked entities are excluded by the filters. Run does not move stock itself; it checks
 * who may act and what fits, then leaves each request on an entity of its own. Employee and client
 * activators are told apart by their interactor tags.
 */
#include "arcade_mechanic/sources/activation_systems.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/sources/resource_source.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

// The result refers into the zone's signal, so it is usable only while that component stays in
// place. The zone must have the signal; callers get theirs from filters that require it.
const std::vector<platform::ecs::Entity>& ActivatorsOf(platform::ecs::World& world,
                                                       platform::ecs::Entity zone) {
    return world.Get<ActivateZoneSignal>(zone).ActivatedBy;
}

}  // namespace

// ---- sources ---------------------------------------------------------------------------------

void SpawnResourcesFromActivatedSource::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _sources = &resolver.Filter<ResourceSource>().Inc<ActivateZoneSignal>().Exc<LockedTag>().End();
    // No activation signal is required here, unlike in the filters of the other two systems: the
    // storage is only the destination, and it is the source that was activated.
    _employeeStorages = &resolver.Filter<ResourceStorageForEmployeesTag>()
                             .Inc<ResourceInventory>()
                             .Exc<LockedTag>()
                             .End();
}

void SpawnResourcesFromActivatedSource::Run() {
    for (platform::ecs::Entity source : *_sources) {
        // Copied: the source may stop being one while its activators are handled.
        const std::vector<platform::ecs::Entity> activators = ActivatorsOf(*_world, source);
        for (platform::ecs::Entity activator : activators) {
            // Checked again for every activator, because an earlier pass of this loop may have
            // removed ResourceSource from the source.
            if (!_world->IsAlive(activator) || !_world->Has<ResourceSource>(source)) {
                continue;
            }
            // A storage reference takes precedence over direct collection, and any living
            // activator triggers it, whatever its tags. Two activators mean two attempts to spawn.
            if (_world->Has<ReferenceToResourceStorage>(source)) {
                SpawnIntoStorage(source);
                continue;
            }
            if (_world->Has<EmployeeZoneInteractorTag>(activator) &&
                _world->Has<DirectCollectionSourceTag>(source)) {
                const ResourceSource& spawner = _world->Get<ResourceSource>(source);
                RequestSpawn(*_world, static_cast<int>(spawner.SpawnedResourceTypeId),
                             spawner.SpawnPosition, source, activator, false);
                // A one-time source ends with the first activator it serves; the check at the top
                // of the loop then skips the others. `spawner` refers to the removed component, so
                // it must not be read after this.
                if (spawner.InteractAndDestroySource) {
                    _world->Del<ResourceSource>(source);
                }
            }
        }
    }
}

// Looks for the unlocked employee storage whose inventory id equals the source's StorageId and
// requests one unit for it. If none matches, nothing is spawned.
void SpawnResourcesFromActivatedSource::SpawnIntoStorage(platform::ecs::Entity source) {
    const std::string& storageId = _world->Get<ReferenceToResourceStorage>(source).StorageId;
    const ResourceSource& spawner = _world->Get<ResourceSource>(source);
    const int typeId = static_cast<int>(spawner.SpawnedResourceTypeId);
    for (platform::ecs::Entity storage : *_employeeStorages) {
        InventoryComponent* inventory = InventoryOf(*_world, storage);
        if (inventory == nullptr || inventory->InventoryId() != storageId) {
            continue;
        }
        if (inventory->HasSpaceFor(typeId, 1)) {
            RequestSpawn(*_world, typeId, spawner.SpawnPosition, source, storage, false);
        }
        // The first match settles it even when it is full, so the unit is not diverted to another
        // storage with the same id.
        return;
    }
}

// ---- putting ---------------------------------------------------------------------------------

void PutResourcesToActivatedResourceStorage::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    // The three filters differ only in the role tag. Each needs the activation signal, since Run's
    // helpers read the activators from it.
    _clientStorages = &resolver.Filter<ResourceStorageForClientsTag>()
                           .Inc<ResourceInventory>()
                           .Inc<ActivateZoneSignal>()
                           .Exc<LockedTag>()
                           .End();
    _bins = &resolver.Filter<GarbageCollectorTag>()
                 .Inc<ResourceInventory>()
                 .Inc<ActivateZoneSignal>()
                 .Exc<LockedTag>()
                 .End();
    _employeeStorages = &resolver.Filter<ResourceStorageForEmployeesTag>()
                             .Inc<ResourceInventory>()
                             .Inc<ActivateZoneSignal>()
                             .Exc<LockedTag>()
                             .End();
}

// Client storages and bins are filled by employees under the same rule; employee storages receive
// payments from clients instead.
void PutResourcesToActivatedResourceStorage::Run() {
    for (platform::ecs::Entity storage : *_clientStorages) {
        PutFirstFittingKind(storage);
    }
    for (platform::ecs::Entity bin : *_bins) {
        PutFirstFittingKind(bin);
    }
    for (platform::ecs::Entity storage : *_employeeStorages) {
        ClientsPay(storage);
    }
}

// Requests at most one transfer per employee activator. The storage's list of accepted kinds sets
// the priority: with Supplies before Money and no room for Supplies, an employee holding both
// gives Money.
void PutResourcesToActivatedResourceStorage::PutFirstFittingKind(platform::ecs::Entity storage) {
    InventoryComponent* storageInventory = InventoryOf(*_world, storage);
    if (storageInventory == nullptr) {
        return;
    }
    for (platform::ecs::Entity activator : ActivatorsOf(*_world, storage)) {
        InventoryComponent* activatorInventory = InventoryOf(*_world, activator);
        if (activatorInventory == nullptr || !_world->Has<EmployeeZoneInteractorTag>(activator)) {
            continue;
        }
        // An activator with infinite resources passes the stock test for every kind, so for it
        // only the storage's room decides.
        const bool infinite = _world->Has<HasInfiniteResourcesTag>(activator);
        for (ResourceType type : storageInventory->resourceTypeIdsOfWhatInventoryCanStore) {
            const int typeId = static_cast<int>(type);
            if (storageInventory->HasSpaceFor(typeId, 1) &&
                (activatorInventory->Has(typeId, 1) || infinite)) {
                RequestTransfer(*_world, activator, storage, typeId);
                // Stops after the first kind that fits, so an activator does not send one of each
                // kind in a single run.
                break;
            }
        }
    }
}

// Each client activator with a reward target pays one transfer per run until its counter is used
// up. With AmountToPut at 3, three activations file one request each, and a fourth is skipped.
void PutResourcesToActivatedResourceStorage::ClientsPay(platform::ecs::Entity storage) {
    for (platform::ecs::Entity activator : ActivatorsOf(*_world, storage)) {
        if (InventoryOf(*_world, activator) == nullptr ||
            !_world->Has<ClientZoneInteractorTag>(activator) ||
            !_world->Has<ClientHasRewardTarget>(activator)) {
            continue;
        }
        ClientHasRewardTarget& reward = _world->Get<ClientHasRewardTarget>(activator);
        if (reward.AmountToPut <= 0) {
            continue;
        }
        // Counted down when the request is filed, not when the unit arrives, so the next run does
        // not ask for the same unit again.
        reward.AmountToPut -= 1;
        RequestTransfer(*_world, activator, storage, reward.RewardResourceTypeId);
    }
}

// ---- taking ----------------------------------------------------------------------------------

void TakeResourcesFromActivatedStorage::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    // Only client and employee storages can be taken from; bins have no filter here.
    _clientStorages = &resolver.Filter<ResourceStorageForClientsTag>()
                           .Inc<ResourceInventory>()
                           .Inc<ActivateZoneSignal>()
                           .Exc<LockedTag>()
                           .End();
    _employeeStorages = &resolver.Filter<ResourceStorageForEmployeesTag>()
                             .Inc<ResourceInventory>()
                             .Inc<ActivateZoneSignal>()
                             .Exc<LockedTag>()
                             .End();
}

void TakeResourcesFromActivatedStorage::Run() {
    for (platform::ecs::Entity storage : *_clientStorages) {
        ClientsTake(storage);
    }
    for (platform::ecs::Entity storage : *_employeeStorages) {
        EmployeesTake(storage);
    }
}

// Lets each client activator take what its gather target still lacks. A client that wants 5 and
// holds 2 has 3 remaining: that gives three attempts when the storage hands out everything at
// once, otherwise one. A storage without ResourceTakingParameters hands out one at a time.
void TakeResourcesFromActivatedStorage::ClientsTake(platform::ecs::Entity storage) {
    const bool takeAll =
        _world->Has<ResourceTakingParameters>(storage) &&
        _world->Get<ResourceTakingParameters>(storage).IfClientTakeAllInOneInteraction;
    for (platform::ecs::Entity activator : ActivatorsOf(*_world, storage)) {
        InventoryComponent* client = InventoryOf(*_world, activator);
        if (client == nullptr || !_world->Has<ClientZoneInteractorTag>(activator) ||
            !_world->Has<ClientHasResourceGatherTarget>(activator)) {
            continue;
        }
        const auto& target = _world->Get<ClientHasResourceGatherTarget>(activator);
        const int remaining =
            target.AmountToGather - client->ResourceAmountOfType(target.RequiredResourceTypeId);
        // A client that already holds enough, or more than enough, is passed over.
        if (remaining < 1) {
            continue;
        }
        const int attempts = takeAll ? remaining : 1;
        const int typeId = target.RequiredResourceTypeId;
        // The number of attempts is fixed beforehand, since TryTake files requests and leaves the
        // client's held amount as it is.
        for (int i = 0; i < attempts; ++i) {
            TryTake(storage, activator, typeId);
        }
    }
}

// Gives each employee activator at most one transfer per run. Here the employee's own list of
// storable kinds sets the priority, not the storage's.
void TakeResourcesFromActivatedStorage::EmployeesTake(platform::ecs::Entity storage) {
    for (platform::ecs::Entity activator : ActivatorsOf(*_world, storage)) {
        InventoryComponent* employee = InventoryOf(*_world, activator);
        if (employee == nullptr || !_world->Has<EmployeeZoneInteractorTag>(activator)) {
            continue;
        }
        for (ResourceType type : employee->resourceTypeIdsOfWhatInventoryCanStore) {
            // A refusal moves on to the next kind: with Money then Supplies listed and only
            // Supplies in stock, Money fails, Supplies is requested and the loop ends.
            if (TryTake(storage, activator, static_cast<int>(type))) {
                break;
            }
        }
    }
}

// Files one transfer from the storage to the activator if the kind is available and the activator
// has room. True means that a request was filed, not that the unit has arrived.
bool TakeResourcesFromActivatedStorage::TryTake(platform::ecs::Entity storage,
                                                platform::ecs::Entity activator, int typeId) {
    InventoryComponent* storageInventory = InventoryOf(*_world, storage);
    InventoryComponent* activatorInventory = InventoryOf(*_world, activator);
    // The callers have checked the activator's inventory but not the storage's, whose tag can be
    // present while its inventory reference is null.
    if (storageInventory == nullptr || activatorInventory == nullptr) {
        return false;
    }
    // An infinite storage counts as stocked for any kind, but the activator still needs room.
    const bool available =
        storageInventory->Has(typeId, 1) || _world->Has<HasInfiniteResourcesTag>(storage);
    if (!activatorInventory->HasSpaceFor(typeId, 1) || !available) {
        return false;
    }
    // The storage is the giver here, the reverse of the order used when putting.
    RequestTransfer(*_world, storage, activator, typeId);
    return true;
}

}  // namespace Modules::ArcadeIdleMechanic
