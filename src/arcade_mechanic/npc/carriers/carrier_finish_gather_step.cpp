/*
 * Re-examines every gathering carrier on each gameplay frame, with no signal needed, because a
 * task can also become pointless through changes elsewhere, such as a storage running empty. Each
 * carrier's own inventory is checked first, then the open storages and sources.
 */
#include "arcade_mechanic/npc/carriers/carrier_finish_gather_step.h"

#include <cstdint>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/sources/resource_source.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierFinishGatherStep::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers =
        &resolver.Filter<CarrierTag>().Inc<CarrierHasGatherTask>().Inc<ResourceInventory>().End();
    _sources = &resolver.Filter<ResourceSource>().Exc<LockedTag>().End();
    _employeeStorages = &resolver.Filter<ResourceStorageForEmployeesTag>()
                             .Inc<ResourceInventory>()
                             .Exc<LockedTag>()
                             .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void CarrierFinishGatherStep::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        const InventoryComponent* inventory = InventoryOf(*_world, carrier);
        const int kind = _world->Get<CarrierHasGatherTask>(carrier).ResourceTypeId;
        // The order matters: the null test protects IsFull, and the scan over storages and sources
        // runs only for a carrier that still has room.
        if (inventory == nullptr || IsFull(*inventory) || ResourceCanNotBeGathered(kind)) {
            _world->Del<CarrierHasGatherTask>(carrier);
            _world->Del<MovementTarget>(carrier);
        }
    }
}

bool CarrierFinishGatherStep::IsFull(const InventoryComponent& inventory) {
    const int capacity = inventory.GetMaxCapacityWithUpgrades();
    // Full means that one more unit would not fit: with capacity 5, an amount of 4 passes and 5 is
    // full. A capacity of -1 means no limit, and the 64-bit sum cannot overflow at the largest
    // int.
    return capacity != -1 && int64_t{inventory.ResourceAmountOfType()} + 1 > capacity;
}

bool CarrierFinishGatherStep::ResourceCanNotBeGathered(int resourceTypeId) const {
    for (platform::ecs::Entity storage : *_employeeStorages) {
        const InventoryComponent* stock = InventoryOf(*_world, storage);
        if (stock != nullptr && stock->Has(resourceTypeId, 1)) {
            return false;
        }
    }
    // A source counts by its kind alone, even if it is reserved or has nothing ready at the
    // moment.
    for (platform::ecs::Entity source : *_sources) {
        if (static_cast<int>(_world->Get<ResourceSource>(source).SpawnedResourceTypeId) ==
            resourceTypeId) {
            return false;
        }
    }
    return true;
}

}  // namespace Modules::ArcadeIdleMechanic
