/*
 * Tests the idle carriers on each run and gives a dumping task to one as soon as a single kind it
 * holds has no taker. The question goes from the carrier's counter table, kind by kind, to the
 * storages for clients. Nothing is remembered between runs except the filters, which Resolve has
 * to fill before Run is called.
 */
#include "arcade_mechanic/npc/carriers/carrier_schedule_garbage_dumping.h"

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/resources/resource_access.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierScheduleGarbageDumping::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers = &resolver.Filter<CarrierTag>()
                     .Inc<ResourceInventory>()
                     .Exc<CarrierHasGatherTask>()
                     .Exc<CarrierHasStoringTask>()
                     .Exc<CarrierHasGarbageDumpingTask>()
                     .End();
    _clientStorages =
        &resolver.Filter<ResourceStorageForClientsTag>().Inc<ResourceInventory>().End();
}

void CarrierScheduleGarbageDumping::Run() {
    for (platform::ecs::Entity carrier : *_carriers) {
        const InventoryComponent* inventory = InventoryOf(*_world, carrier);
        if (inventory != nullptr && HoldsUnsellableGoods(*inventory)) {
            // The filter excludes carriers that already have this task, so Add does not meet an
            // existing one.
            _world->Add<CarrierHasGarbageDumpingTask>(carrier);
        }
    }
}

bool CarrierScheduleGarbageDumping::HoldsUnsellableGoods(
    const InventoryComponent& carrierInventory) {
    for (const auto& [typeId, count] : carrierInventory.GetInventory()) {
        // A kind with a count of zero is skipped, so an emptied entry cannot trigger a dumping
        // trip.
        if (count > 0 && !SomeClientStorageCanHold(typeId)) {
            return true;
        }
    }
    return false;
}

// With no storage for clients in the world the answer is false, and whatever the carrier holds
// counts as unsellable.
bool CarrierScheduleGarbageDumping::SomeClientStorageCanHold(int typeId) {
    for (platform::ecs::Entity storage : *_clientStorages) {
        const InventoryComponent* inventory = InventoryOf(*_world, storage);
        if (inventory != nullptr && inventory->HasSkillToGather(typeId)) {
            return true;
        }
    }
    return false;
}

}  // namespace Modules::ArcadeIdleMechanic
