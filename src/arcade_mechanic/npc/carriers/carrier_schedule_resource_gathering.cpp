/*
 * Picks a resource kind for each idle carrier with free space and records it in a gather task;
 * where to fetch it is not decided here. FindTargetResourceId tries the garbage search first and
 * falls back to the rarity search, and both pass over kinds the carrier cannot hold. The rarity
 * search first rebuilds the per-kind totals through SumClientStorages and then compares stock to
 * room. Those totals are shared members, valid only for the call that has just filled them.
 */
#include "arcade_mechanic/npc/carriers/carrier_schedule_resource_gathering.h"

#include <algorithm>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/carriers/carrier_queries.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierScheduleResourceGathering::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    // Excluding all three tasks keeps a carrier to one job at a time and lets Run use Add without
    // meeting an existing gather task.
    _carriers = &resolver.Filter<CarrierTag>()
                     .Inc<ResourceInventory>()
                     .Inc<Core::SceneView>()
                     .Exc<CarrierHasGatherTask>()
                     .Exc<CarrierHasStoringTask>()
                     .Exc<CarrierHasGarbageDumpingTask>()
                     .End();
    _employeeStorages = &resolver.Filter<ResourceStorageForEmployeesTag>()
                             .Inc<ResourceInventory>()
                             .Exc<LockedTag>()
                             .End();
    // Locked storages count when deciding what is garbage: a kind that only a locked storage takes
    // is kept. The rarity totals use the unlocked ones instead, because only those can be filled
    // now.
    _allClientStorages =
        &resolver.Filter<ResourceStorageForClientsTag>().Inc<ResourceInventory>().End();
    _unlockedClientStorages = &resolver.Filter<ResourceStorageForClientsTag>()
                                   .Inc<ResourceInventory>()
                                   .Exc<LockedTag>()
                                   .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void CarrierScheduleResourceGathering::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        const InventoryComponent* inventory = InventoryOf(*_world, carrier);
        if (inventory == nullptr || !inventory->HasFreeSpace(1)) {
            continue;
        }
        const int resourceTypeId = FindTargetResourceId(*inventory);
        // -1 means that no kind qualifies; the carrier then stays without a task and is considered
        // again on the next run.
        if (resourceTypeId != -1) {
            _world->Add<CarrierHasGatherTask>(carrier).ResourceTypeId = resourceTypeId;
        }
    }
}

int CarrierScheduleResourceGathering::FindTargetResourceId(
    const InventoryComponent& carrierInventory) {
    int garbage = -1;
    if (FindGarbageResourceTypeId(carrierInventory, garbage)) {
        return garbage;
    }
    return FindRarestResourceId(carrierInventory);
}

// The carrier must be able to hold the kind: a task it cannot take a unit of would keep it at
// the storage for good.
bool CarrierScheduleResourceGathering::FindGarbageResourceTypeId(
    const InventoryComponent& carrierInventory, int& resourceTypeId) {
    // The first match wins, in the order of the storages and then of each storage's list of kinds;
    // neither amount nor distance matters here.
    for (platform::ecs::Entity storage : *_employeeStorages) {
        const InventoryComponent* inventory = InventoryOf(*_world, storage);
        if (inventory == nullptr) {
            continue;
        }
        for (ResourceType type : inventory->resourceTypeIdsOfWhatInventoryCanStore) {
            const int typeId = static_cast<int>(type);
            if (inventory->Has(typeId, 1) && IsGatherableKind(_config, typeId) &&
                carrierInventory.HasSkillToGather(typeId) && !SomeClientStorageCanHold(typeId)) {
                resourceTypeId = typeId;
                return true;
            }
        }
    }
    return false;
}

int CarrierScheduleResourceGathering::FindRarestResourceId(
    const InventoryComponent& carrierInventory) {
    // The sums must be fresh before the loop below, which reads only these members.
    SumClientStorages();
    int rarest = -1;
    double bestRatio = InfiniteInventoryCapacity;
    for (int typeId : _kindsInOrder) {
        const long long capacity = _capacity[typeId];
        if (capacity == 0 || !IsGatherableKind(_config, typeId) ||
            !carrierInventory.HasSkillToGather(typeId)) {
            continue;  // a kind with no room anywhere cannot be stocked
        }
        // The stock is converted before dividing, as integer division would turn most partial
        // fills into 0. For example, 5 units in a room of 20 give 0.25, while 300 units of an
        // unlimited kind give 300 / 9999, about 0.03, so the unlimited kind is chosen.
        const double ratio =
            static_cast<double>(_stock[typeId]) /
            static_cast<double>(capacity == -1 ? InfiniteInventoryCapacity : capacity);
        // The test for -1 accepts the first eligible kind whatever its ratio. The strict
        // comparison then lets the kind met first win a tie, which is why the loop follows
        // _kindsInOrder and not the maps, whose order is by id.
        if (rarest == -1 || ratio < bestRatio) {
            rarest = typeId;
            bestRatio = ratio;
        }
    }
    return rarest;
}

bool CarrierScheduleResourceGathering::SomeClientStorageCanHold(int typeId) {
    for (platform::ecs::Entity storage : *_allClientStorages) {
        const InventoryComponent* inventory = InventoryOf(*_world, storage);
        if (inventory != nullptr && inventory->HasSkillToGather(typeId)) {
            return true;
        }
    }
    return false;
}

// A storage's room for a kind is its limit for the kind, else its whole capacity; one storage
// without limit makes the kind's room unlimited.
void CarrierScheduleResourceGathering::SumClientStorages() {
    _stock.clear();
    _capacity.clear();
    _kindsInOrder.clear();
    for (platform::ecs::Entity storage : *_unlockedClientStorages) {
        const InventoryComponent* inventory = InventoryOf(*_world, storage);
        if (inventory == nullptr) {
            continue;
        }
        for (ResourceType type : inventory->resourceTypeIdsOfWhatInventoryCanStore) {
            const int typeId = static_cast<int>(type);
            const int limit = inventory->GetTypeLimit(typeId);
            // A storage without a limit for the kind offers its whole capacity to each such kind
            // it lists: with capacity 20 and two kinds, both get 20, although they share the
            // space.
            const int room = limit != -1 ? limit : inventory->GetMaxCapacityWithUpgrades();
            auto [entry, isNew] = _capacity.try_emplace(typeId, 0);
            if (isNew) {
                _kindsInOrder.push_back(typeId);
            }
            _stock[typeId] += inventory->ResourceAmountOfType(typeId);
            // Once -1, the sum stays -1: rooms of 10 and 20 add up to 30, an unlimited storage
            // turns that into -1, and a later room of 15 leaves it so. Other negative rooms count
            // as 0, so they cannot lower the sum or produce a false -1.
            entry->second =
                entry->second == -1 || room == -1 ? -1 : entry->second + std::max(room, 0);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
