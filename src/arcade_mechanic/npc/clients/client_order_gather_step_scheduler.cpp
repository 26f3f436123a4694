/*
 * Picks a storage for each client that asked for one this frame and turns the pick into a fetch
 * task. Run looks up the client's current step and passes it on only when that step has something
 * to fetch. The candidates are then sorted into two pools, one is drawn from, and
 * AssignTaskToClient writes the task, the cooldown and the counters. TargetedClients on the
 * storage is state shared between clients: a pick made for one client changes the pools of those
 * handled after it.
 */
#include "arcade_mechanic/npc/clients/client_order_gather_step_scheduler.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/resources/resource_counters.h"

namespace Modules::ArcadeIdleMechanic {

void ClientOrderGatherStepScheduler::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _clients = &resolver.Filter<OngoingOrder>()
                    .Inc<ResourceInventory>()
                    .Inc<ClientSearchForGatherTargetSignal>()
                    .End();
    _clientStorages = &resolver.Filter<ResourceStorageForClientsTag>()
                           .Inc<ResourceInventory>()
                           .Exc<LockedTag>()
                           .End();
    _counters = &resolver.Filter<OrderResourceCounter>().End();
}

void ClientOrderGatherStepScheduler::Run() {
    for (platform::ecs::Entity client : *_clients) {
        const OngoingOrder& order = _world->Get<OngoingOrder>(client);
        const OrderStepParameters* step = _config.Step(order.OrderId, order.CurrentStepIdx);
        // A step index past the order's end gives null, and a step with amount 0 has nothing to
        // fetch; both leave the client as it was.
        if (step != nullptr && step->requiredResourceAmount > 0) {
            AssignRandomAvailableResourceTargetToClient(*step, client);
        }
    }
}

void ClientOrderGatherStepScheduler::AssignRandomAvailableResourceTargetToClient(
    const OrderStepParameters& currentStep, platform::ecs::Entity client) {
    // The two pools are members, so their memory is reused from client to client; they must be
    // emptied here or the previous client's storages would be drawn again.
    _first.clear();
    _second.clear();
    // A client asking for the first time lacks these components, so for it no storage is passed
    // over below and even a targeted one may be chosen.
    const bool retargeting =
        _world->Has<ClientHasResourceGatherTarget>(client) && _world->Has<MovementTarget>(client);
    const platform::ecs::Entity current =
        retargeting ? _world->Get<MovementTarget>(client).TargetEntity : platform::ecs::Entity{};
    for (platform::ecs::Entity storage : *_clientStorages) {
        const bool targeted = _world->Has<TargetedClients>(storage);
        if (retargeting && (storage == current || targeted)) {
            continue;
        }
        const InventoryComponent* inventory = InventoryOf(*_world, storage);
        if (inventory == nullptr ||
            !inventory->HasSkillToGather(currentStep.requiredResourceTypeId)) {
            continue;
        }
        // Stocked storages that nobody heads for go to the first pool. A storage that is short of
        // the amount, or already targeted, still counts as a fallback where the client can wait.
        if (!targeted && inventory->Has(currentStep.requiredResourceTypeId,
                                        currentStep.requiredResourceAmount)) {
            _first.push_back(storage);
        } else {
            _second.push_back(storage);
        }
    }
    // The second pool is used only when the first is empty. With one free stocked storage and
    // three short ones, the stocked one is certain to be drawn.
    const std::vector<platform::ecs::Entity>& pool = _first.empty() ? _second : _first;
    // Nothing has been written to the client yet, so a re-targeting client simply keeps the
    // storage it had.
    if (pool.empty()) {
        return;
    }
    // The drawn number is used as an index, so the upper bound has to be exclusive: three storages
    // give 0, 1 or 2.
    AssignTaskToClient(currentStep, client, pool[_random.Range(0, static_cast<int>(pool.size()))]);
}

void ClientOrderGatherStepScheduler::AssignTaskToClient(const OrderStepParameters& currentStep,
                                                        platform::ecs::Entity client,
                                                        platform::ecs::Entity storage) {
    _world->GetOrAdd<ClientHasTargetTag>(client);
    // The new target is handed over as a signal; MovementTarget itself is not written here.
    _world->GetOrAdd<SetMovementTargetSignal>(client).TargetEntity = storage;
    ClientHasResourceGatherTarget& gather = _world->GetOrAdd<ClientHasResourceGatherTarget>(client);
    gather.AmountToGather = currentStep.requiredResourceAmount;
    gather.RequiredResourceTypeId = currentStep.requiredResourceTypeId;
    // The presence of the component, not its count, is what the pools test. Of two clients asking
    // in the same run with two free stocked storages, the second therefore gets the other one.
    _world->GetOrAdd<TargetedClients>(storage).TargetedByClientsCount += 1;
    // Restarted at every assignment, which keeps the client out of the re-targeting filter until
    // it has run out.
    _world->GetOrAdd<RetargetCooldown>(client).RemainingTime = _config.retargetCooldownInSeconds;
    _world->GetOrAdd<FoundGatherTargetSignal>(client);
    ShowCounters(client, currentStep);
}

void ClientOrderGatherStepScheduler::ShowCounters(platform::ecs::Entity client,
                                                  const OrderStepParameters& currentStep) {
    const InventoryComponent* inventory = InventoryOf(*_world, client);
    if (inventory == nullptr) {
        return;
    }
    for (platform::ecs::Entity entity : *_counters) {
        OrderResourceCounterComponent* counter =
            _world->Get<OrderResourceCounter>(entity).Counter.Get();
        // A counter belongs to this client when it shows the same inventory, compared by id, and
        // the resource the step asks for; counters whose objects are gone are passed over.
        if (counter == nullptr || counter->inventory.Get() == nullptr ||
            counter->inventory->InventoryId() != inventory->InventoryId() ||
            counter->resourceTypeIdToShow != currentStep.requiredResourceTypeId) {
            continue;
        }
        counter->ToggleCounter(true);
        counter->UpdateView(currentStep.requiredResourceAmount);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
