/*
 * Turns a finished fetch into a delivery task when the current step has a reward. The completion
 * signal starts it and also carries the id of the money storage to use. Run filters out steps
 * without a reward, and AssignRewardTargetToClient then walks the open employee storages, writing
 * the target and the amount to put for each one that fits. If none fits, the client gets no reward
 * target here.
 */
#include "arcade_mechanic/npc/clients/client_order_reward_step_scheduler.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"

namespace Modules::ArcadeIdleMechanic {

void ClientOrderRewardStepScheduler::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _clients = &resolver.Filter<OngoingOrder>().Inc<ResourceGatherStepCompletedSignal>().End();
    _employeeStorages = &resolver.Filter<ResourceStorageForEmployeesTag>()
                             .Inc<ResourceInventory>()
                             .Exc<LockedTag>()
                             .End();
}

void ClientOrderRewardStepScheduler::Run() {
    for (platform::ecs::Entity client : *_clients) {
        const OngoingOrder& order = _world->Get<OngoingOrder>(client);
        const OrderStepParameters* step = _config.Step(order.OrderId, order.CurrentStepIdx);
        // Amounts of 0 or less mean the step has no reward, so the default step never leads to a
        // delivery.
        if (step != nullptr && step->rewardResourceAmount > 0) {
            AssignRewardTargetToClient(*step, client);
        }
    }
}

void ClientOrderRewardStepScheduler::AssignRewardTargetToClient(
    const OrderStepParameters& currentStep, platform::ecs::Entity client) {
    // Copied: the signal's pool may change while targets are set.
    const std::optional<std::string> moneyStorageId =
        _world->Get<ResourceGatherStepCompletedSignal>(client).MoneyStorageId;
    // No id at all ends the search, unlike an id that is present but empty, which lets any storage
    // pass the id test below.
    if (!moneyStorageId) {
        return;
    }
    for (platform::ecs::Entity storage : *_employeeStorages) {
        const InventoryComponent* inventory = InventoryOf(*_world, storage);
        // The storage must have room for the whole reward; one with room for only part of it is
        // passed over.
        if (inventory == nullptr ||
            (!moneyStorageId->empty() && inventory->InventoryId() != *moneyStorageId) ||
            !inventory->HasSpaceFor(currentStep.rewardResourceTypeId,
                                    currentStep.rewardResourceAmount)) {
            continue;
        }
        // The loop goes on after a match and a later match overwrites the same components. If the
        // second and fourth storages fit, the client ends up heading for the fourth.
        _world->GetOrAdd<ClientHasTargetTag>(client);
        _world->GetOrAdd<SetMovementTargetSignal>(client).TargetEntity = storage;
        ClientHasRewardTarget& reward = _world->GetOrAdd<ClientHasRewardTarget>(client);
        reward.AmountToPut = currentStep.rewardResourceAmount;
        reward.RewardResourceTypeId = currentStep.rewardResourceTypeId;
    }
}

}  // namespace Modules::ArcadeIdleMechanic
