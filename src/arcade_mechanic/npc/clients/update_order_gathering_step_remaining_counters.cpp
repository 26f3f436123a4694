/*
 * Refreshes the remaining-amount counters in two passes over clients. The first handles clients
 * whose gather target was just found, the second those whose inventory just changed. Counters are
 * separate entities, so each pass searches them all and matches a counter to its client by
 * comparing inventory ids. UpdateCounter does the arithmetic for both passes; the second pass
 * hides the counter itself when the client has no gather target left.
 */
#include "arcade_mechanic/npc/clients/update_order_gathering_step_remaining_counters.h"

#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"

namespace Modules::ArcadeIdleMechanic {

void UpdateOrderGatheringStepRemainingCounters::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _fetching = &resolver.Filter<OngoingOrder>()
                     .Inc<ResourceInventory>()
                     .Inc<ClientHasResourceGatherTarget>()
                     .Inc<FoundGatherTargetSignal>()
                     .End();
    // Any client whose counts changed, also one whose order ended this very frame: its last
    // fetch completes it before the counters are looked at, and its counter must not stay up.
    _updated =
        &resolver.Filter<ClientTag>().Inc<ResourceInventory>().Inc<InventoryUpdateSignal>().End();
    _counters = &resolver.Filter<OrderResourceCounter>().End();
}

void UpdateOrderGatheringStepRemainingCounters::Run() {
    if (_counters->Empty()) {
        return;
    }
    for (platform::ecs::Entity client : *_fetching) {
        const InventoryComponent* inventory = InventoryOf(*_world, client);
        if (inventory == nullptr) {
            continue;
        }
        const ClientHasResourceGatherTarget& gather =
            _world->Get<ClientHasResourceGatherTarget>(client);
        for (platform::ecs::Entity entity : *_counters) {
            if (OrderResourceCounterComponent* counter =
                    _world->Get<OrderResourceCounter>(entity).Counter.Get()) {
                UpdateCounter(*inventory, *counter, gather);
            }
        }
    }
    for (platform::ecs::Entity client : *_updated) {
        const InventoryComponent* inventory = InventoryOf(*_world, client);
        if (inventory == nullptr) {
            continue;
        }
        for (platform::ecs::Entity entity : *_counters) {
            OrderResourceCounterComponent* counter =
                _world->Get<OrderResourceCounter>(entity).Counter.Get();
            // The ids are compared here as well as in UpdateCounter because the hiding branch
            // below bypasses that method and would otherwise switch off other clients' counters.
            if (counter == nullptr || counter->inventory.Get() == nullptr ||
                counter->inventory->InventoryId() != inventory->InventoryId()) {
                continue;
            }
            if (_world->Has<ClientHasResourceGatherTarget>(client)) {
                UpdateCounter(*inventory, *counter,
                              _world->Get<ClientHasResourceGatherTarget>(client));
            } else {
                // With no gather target there is no required type to compare, so the client's
                // counters are hidden whatever resource they show.
                counter->ToggleCounter(false);
            }
        }
    }
}

void UpdateOrderGatheringStepRemainingCounters::UpdateCounter(
    const InventoryComponent& clientInventory, OrderResourceCounterComponent& counter,
    const ClientHasResourceGatherTarget& gatherTarget) {
    // A counter of another client, or for another resource type, is left exactly as it was,
    // neither updated nor hidden.
    if (counter.inventory.Get() == nullptr ||
        counter.inventory->InventoryId() != clientInventory.InventoryId() ||
        counter.resourceTypeIdToShow != gatherTarget.RequiredResourceTypeId) {
        return;
    }
    // With 5 to gather and 2 held, 3 is shown; with 5 or more held the result is zero or negative
    // and the counter is hidden without a new number.
    const int remaining = gatherTarget.AmountToGather -
                          clientInventory.ResourceAmountOfType(gatherTarget.RequiredResourceTypeId);
    counter.ToggleCounter(remaining > 0);
    if (remaining > 0) {
        counter.UpdateView(remaining);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
