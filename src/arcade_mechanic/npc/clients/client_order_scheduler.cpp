/*
 * Starts an order for each client that has neither a running nor a completed one. The order is
 * drawn from the ids currently listed as available and begins at its first step. Writing
 * OngoingOrder takes the client out of the filter, so its order is not drawn again while it runs.
 */
#include "arcade_mechanic/npc/clients/client_order_scheduler.h"

#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"

namespace Modules::ArcadeIdleMechanic {

void ClientOrderScheduler::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _clients = &resolver.Filter<ClientTag>().Exc<OngoingOrder>().Exc<CompletedOrder>().End();
    _availableOrders = &resolver.Filter<AvailableOrders>().End();
}

void ClientOrderScheduler::Run() {
    if (_clients->Empty() || _availableOrders->Empty()) {
        return;
    }
    for (platform::ecs::Entity client : *_clients) {
        for (platform::ecs::Entity orders : *_availableOrders) {
            const std::vector<int>& ids = _world->Get<AvailableOrders>(orders).AvailableOrderIds;
            // With nothing available the client stays without an order and is considered again on
            // the next run.
            if (ids.empty()) {
                continue;
            }
            // The result indexes ids, so the upper bound has to be exclusive.
            const int pick = _random.Range(0, static_cast<int>(ids.size()));
            OngoingOrder& order = _world->GetOrAdd<OngoingOrder>(client);
            order.OrderId = ids[pick];
            order.CurrentStepIdx = 0;
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
