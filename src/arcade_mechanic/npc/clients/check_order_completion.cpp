/*
 * Turns the step signals raised by the gather and reward checks into progress of the order. Run
 * handles fetches, then rewards, then payments at the register; CompleteOrderStep advances the
 * index and swaps OngoingOrder for CompletedOrder past the last step.
 */
#include "arcade_mechanic/npc/clients/check_order_completion.h"

#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"

namespace Modules::ArcadeIdleMechanic {

void CheckOrderCompletion::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gathered = &resolver.Filter<OngoingOrder>().Inc<ResourceGatherStepCompletedSignal>().End();
    _rewarded = &resolver.Filter<OngoingOrder>().Inc<ResourceRewardStepCompletedSignal>().End();
    _paid = &resolver.Filter<VisitedCashierTag>().Inc<ResourceRewardStepCompletedSignal>().End();
}

void CheckOrderCompletion::Run() {
    for (platform::ecs::Entity client : *_gathered) {
        // CompleteOrderStep can remove OngoingOrder while the filter is walked, so it is checked
        // again before Get.
        if (!_world->Has<OngoingOrder>(client)) {
            continue;
        }
        const OngoingOrder& order = _world->Get<OngoingOrder>(client);
        const OrderStepParameters* step = _config.Step(order.OrderId, order.CurrentStepIdx);
        // A step with a reward isn't finished by the fetch; it waits for the reward signal. A step
        // missing from the config counts as finished.
        if (step == nullptr || step->rewardResourceAmount <= 0) {
            CompleteOrderStep(client);
        }
    }
    for (platform::ecs::Entity client : *_rewarded) {
        if (_world->Has<OngoingOrder>(client)) {
            CompleteOrderStep(client);
        }
    }
    for (platform::ecs::Entity client : *_paid) {
        _world->GetOrAdd<CompletedCashRegisterTag>(client);
    }
}

void CheckOrderCompletion::CompleteOrderStep(platform::ecs::Entity client) {
    OngoingOrder& order = _world->Get<OngoingOrder>(client);
    order.CurrentStepIdx += 1;
    const OrderParameters* parameters = _config.Order(order.OrderId);
    // An unknown order has 0 steps, so it completes at its next finished step. With 2 steps, the
    // order ends when the index is raised to 2.
    const int steps = parameters != nullptr ? static_cast<int>(parameters->orderSteps.size()) : 0;
    if (order.CurrentStepIdx >= steps) {
        const int orderId = order.OrderId;
        _world->GetOrAdd<CompletedOrder>(client).OrderId = orderId;
        _world->Del<OngoingOrder>(client);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
