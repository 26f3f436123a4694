/*
 * Appends each live interactor that fails a test to its zone's ZoneConditionsNotMetSignal and
 * leaves the interactor lists themselves untouched. ConditionsMet chains tests that are mostly
 * switched on by a component of the zone or the interactor, so a zone without such components
 * passes them by. The storage tests come down to CanTake and CanPut, which look at the same two
 * inventories from opposite sides and share Holds. Nothing is remembered between runs, so each run
 * judges the interactors afresh from the current components.
 */
#include "arcade_mechanic/interactive_zones/check_interaction_start_conditions.h"

#include <string>
#include <vector>

#include "arcade_mechanic/interactive_zones/stand_still.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/sources/resource_source.h"

namespace Modules::ArcadeIdleMechanic {

void CheckInteractionStartConditions::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _zones = &resolver.Filter<InteractiveZone>().Inc<CurrentlyInteractingList>().End();
    _holders = &resolver.Filter<ResourceInventory>().End();
}

void CheckInteractionStartConditions::Run() {
    for (platform::ecs::Entity zone : *_zones) {
        // A copy, so the loop does not depend on the list component while a signal is added to the
        // same zone.
        const std::vector<platform::ecs::Entity> interactors =
            _world->Get<CurrentlyInteractingList>(zone).Interactors;
        for (platform::ecs::Entity interactor : interactors) {
            // The alive test has to come first, because ConditionsMet reads components of the
            // interactor.
            if (_world->IsAlive(interactor) && !ConditionsMet(zone, interactor)) {
                _world->GetOrAdd<ZoneConditionsNotMetSignal>(zone).BlockInteractors.push_back(
                    interactor);
            }
        }
    }
}

bool CheckInteractionStartConditions::ConditionsMet(platform::ecs::Entity zone,
                                                    platform::ecs::Entity interactor) {
    if (_world->Has<ResourceSource>(zone) && !SourceConditionsMet(zone, interactor)) {
        return false;
    }
    if (!StorageConditionsMet(zone, interactor)) {
        return false;
    }
    // Only unlockable plots ask for standing still; at other zones a moving interactor may count.
    if (_world->Has<UnlockableZoneTag>(zone) && InteractorIsMoving(*_world, interactor)) {
        return false;
    }
    if (_world->Has<CashRegister>(zone) && !CashRegisterConditionsMet(zone, interactor)) {
        return false;
    }
    if (!ReservationAllows(zone, interactor)) {
        return false;
    }
    // An interactor without a MovementTarget is not held to this test; one that has a target
    // counts only at that very zone.
    if (_world->Has<MovementTarget>(interactor) &&
        _world->Get<MovementTarget>(interactor).TargetEntity != zone) {
        return false;  // only passing by
    }
    return !_world->Has<IsInWaitingLine>(interactor);
}

// Looks for the inventory that would receive the spawned kind: the interactor's own if it has one,
// otherwise the storage it refers to by id. An interactor with neither is refused. One unit of
// room is enough to pass.
bool CheckInteractionStartConditions::SourceConditionsMet(platform::ecs::Entity zone,
                                                          platform::ecs::Entity interactor) {
    const int kind = static_cast<int>(_world->Get<ResourceSource>(zone).SpawnedResourceTypeId);
    const InventoryComponent* inventory = InventoryOf(*_world, interactor);
    const auto canReceive = [kind](const InventoryComponent& receiver) {
        return receiver.HasSkillToGather(kind) && receiver.HasSpaceFor(kind, 1);
    };
    if (inventory != nullptr) {
        // A source that interacts with itself fills its own inventory and needs no
        // DirectCollectionSourceTag; any other interactor with an inventory does.
        if (interactor == zone) {
            return canReceive(*inventory);
        }
        return _world->Has<DirectCollectionSourceTag>(zone) && canReceive(*inventory);
    }
    if (_world->Has<ReferenceToResourceStorage>(interactor)) {
        // A self-spawning source feeding a storage waits while that storage is full.
        const std::string& storageId =
            _world->Get<ReferenceToResourceStorage>(interactor).StorageId;
        // All holders with this id must be able to receive. With two storages under one id and one
        // of them full, the result is false; with no holder under the id, it is true.
        for (platform::ecs::Entity holder : *_holders) {
            const InventoryComponent* storage = InventoryOf(*_world, holder);
            if (storage != nullptr && storage->InventoryId() == storageId &&
                !canReceive(*storage)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// Each tag on the zone adds its own test, so a zone with several tags must pass them all. An
// interactor that is neither client nor employee passes every one of them.
bool CheckInteractionStartConditions::StorageConditionsMet(platform::ecs::Entity zone,
                                                           platform::ecs::Entity interactor) {
    const bool client = IsClient(interactor);
    const bool employee = IsEmployee(interactor);
    if (_world->Has<ResourceStorageForClientsTag>(zone)) {
        // The client test takes precedence: an interactor with both tags is judged as a client.
        // Here clients take and employees put.
        if (client ? !CanTake(zone, interactor) : employee && !CanPut(zone, interactor)) {
            return false;
        }
    }
    if (_world->Has<ResourceStorageForEmployeesTag>(zone)) {
        // The roles are reversed here: clients put and employees take.
        if (client ? !CanPut(zone, interactor) : employee && !CanTake(zone, interactor)) {
            return false;
        }
    }
    if (_world->Has<GarbageCollectorTag>(zone)) {
        // Clients are refused outright, while an employee needs something that the collector has
        // room for.
        if (client || (employee && !CanPut(zone, interactor))) {
            return false;
        }
    }
    return true;
}

// Refuses everyone but clients, and a client only passes with a cashier present, this target tag
// set and no reward target yet.
bool CheckInteractionStartConditions::CashRegisterConditionsMet(platform::ecs::Entity zone,
                                                                platform::ecs::Entity interactor) {
    return _world->Get<CashRegister>(zone).HasCashier && IsClient(interactor) &&
           _world->Has<ClientHasCashRegisterTargetTag>(interactor) &&
           !_world->Has<ClientHasRewardTarget>(interactor);
}

// A reservation blocks only others that would take from the zone. If one employee holds a source,
// a second employee is refused there, but an interactor that is neither employee nor client still
// passes.
bool CheckInteractionStartConditions::ReservationAllows(platform::ecs::Entity zone,
                                                        platform::ecs::Entity interactor) {
    if (!_world->Has<OccupiedForTaking>(zone)) {
        return true;
    }
    const platform::ecs::Entity occupant = _world->Get<OccupiedForTaking>(zone).InteractorEntity;
    // A reservation of an interactor that no longer exists blocks nobody.
    if (occupant == interactor || !_world->IsAlive(occupant)) {
        return true;
    }
    const bool employee = IsEmployee(interactor);
    // Which tag means taking depends on the role, matching StorageConditionsMet: employees take
    // from employee storages and sources, clients from client storages. An employee bringing goods
    // to a client storage is therefore not held up.
    const bool takesFromZone =
        (employee && (_world->Has<ResourceStorageForEmployeesTag>(zone) ||
                      _world->Has<ResourceSource>(zone))) ||
        (IsClient(interactor) && _world->Has<ResourceStorageForClientsTag>(zone));
    return !takesFromZone;
}

// True if the zone can give at least one kind that the receiver's list allows. A client must first
// pass a stricter test for the one kind it wants, and then still needs a match in the list.
bool CheckInteractionStartConditions::CanTake(platform::ecs::Entity zone,
                                              platform::ecs::Entity interactor) {
    const InventoryComponent* source = InventoryOf(*_world, zone);
    const InventoryComponent* receiver = InventoryOf(*_world, interactor);
    if (source == nullptr || receiver == nullptr) {
        return false;
    }
    if (IsClient(interactor)) {
        if (!_world->Has<ClientHasResourceGatherTarget>(interactor)) {
            return false;
        }
        const int required =
            _world->Get<ClientHasResourceGatherTarget>(interactor).RequiredResourceTypeId;
        // For a client the zone must hold the required kind itself; a stock of other kinds does
        // not help, and neither does a client inventory that is already full.
        if (!Holds(zone, required) || !receiver->HasSpaceFor(required, 1)) {
            return false;
        }
    }
    // Room is left to the transfer to test for employees.
    for (ResourceType kind : receiver->resourceTypeIdsOfWhatInventoryCanStore) {
        if (Holds(zone, static_cast<int>(kind))) {
            return true;
        }
    }
    return false;
}

// Room and stock must meet in the same kind: an interactor that holds only kind 1 cannot put into
// a zone with room only for kind 2.
bool CheckInteractionStartConditions::CanPut(platform::ecs::Entity zone,
                                             platform::ecs::Entity interactor) {
    const InventoryComponent* receiver = InventoryOf(*_world, zone);
    // A client needs an inventory too, although its contents are not looked at below.
    if (receiver == nullptr || InventoryOf(*_world, interactor) == nullptr) {
        return false;
    }
    // What a client pays is decided by its order; it needs only the room.
    const bool client = IsClient(interactor);
    for (ResourceType kind : receiver->resourceTypeIdsOfWhatInventoryCanStore) {
        const int typeId = static_cast<int>(kind);
        if (receiver->HasSpaceFor(typeId, 1) && (client || Holds(interactor, typeId))) {
            return true;
        }
    }
    return false;
}

bool CheckInteractionStartConditions::Holds(platform::ecs::Entity holder, int typeId) {
    // Tested before the inventory, so the tag counts whatever the stock is. CanTake and CanPut
    // still require both sides to have an inventory.
    if (_world->Has<HasInfiniteResourcesTag>(holder)) {
        return true;
    }
    const InventoryComponent* inventory = InventoryOf(*_world, holder);
    return inventory != nullptr && inventory->Has(typeId, 1);
}

bool CheckInteractionStartConditions::IsEmployee(platform::ecs::Entity interactor) {
    return _world->Has<EmployeeZoneInteractorTag>(interactor);
}

bool CheckInteractionStartConditions::IsClient(platform::ecs::Entity interactor) {
    return _world->Has<ClientZoneInteractorTag>(interactor);
}

}  // namespace Modules::ArcadeIdleMechanic
