/*
 * Turns a client standing at an activated cash register into one that carries its payment to a
 * storage. Run pairs clients with the registers whose ActivateZoneSignal lists them, and
 * MoveClientToPaymentZone then looks for the storage the register refers to. The hand-over
 * consists of component changes on the client, which also take it out of the _clients filter. When
 * no storage qualifies, the client is left untouched and can be tried again on a later run.
 */
#include "arcade_mechanic/npc/clients/pay_to_cashier.h"

#include <algorithm>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/view_binding/scene_view.h"

namespace Modules::ArcadeIdleMechanic {

void PayToCashier::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _clients = &resolver.Filter<ClientHasCashRegisterTargetTag>()
                    .Inc<MovementTarget>()
                    .Inc<CompletedOrder>()
                    .Exc<ClientHasRewardTarget>()
                    .End();
    _registers = &resolver.Filter<CashRegister>()
                      .Inc<Core::SceneView>()
                      .Inc<ReferenceToMoneyStorage>()
                      .Inc<ActivateZoneSignal>()
                      .End();
    _employeeStorages = &resolver.Filter<ResourceStorageForEmployeesTag>()
                             .Inc<ResourceInventory>()
                             .Exc<LockedTag>()
                             .End();
}

void PayToCashier::Run() {
    if (_clients->Empty() || _registers->Empty() || _employeeStorages->Empty()) {
        return;
    }
    for (platform::ecs::Entity client : *_clients) {
        for (platform::ecs::Entity cashRegister : *_registers) {
            const std::vector<platform::ecs::Entity>& activated =
                _world->Get<ActivateZoneSignal>(cashRegister).ActivatedBy;
            // A register may be activated by several entities, so a client counts as served only
            // if it is in that register's own list.
            if (std::find(activated.begin(), activated.end(), client) == activated.end()) {
                continue;
            }
            // Copied: the register's components may move while the client is sent on.
            const std::string moneyStorageId =
                _world->Get<ReferenceToMoneyStorage>(cashRegister).MoneyStorageId;
            MoveClientToPaymentZone(moneyStorageId, _world->Get<CompletedOrder>(client).OrderId,
                                    client);
        }
    }
}

void PayToCashier::MoveClientToPaymentZone(const std::string& moneyStorageId, int orderId,
                                           platform::ecs::Entity client) {
    // Without order parameters there is no resource type or amount to pay, so the client keeps its
    // register tag and target.
    const OrderParameters* order = _config.Order(orderId);
    if (order == nullptr) {
        return;
    }
    for (platform::ecs::Entity storage : *_employeeStorages) {
        const InventoryComponent* inventory = InventoryOf(*_world, storage);
        // The storage must be the one the register names and must accept the full payment;
        // otherwise the client stays as it is.
        if (inventory == nullptr || inventory->InventoryId() != moneyStorageId ||
            !inventory->HasSpaceFor(order->cashRegisterRewardResourceTypeId,
                                    order->cashRegisterRewardResourceAmount)) {
            continue;
        }
        // Dropping this tag and adding ClientHasRewardTarget below each end the client's match
        // with _clients, which is what keeps the payment from being assigned twice.
        _world->Del<ClientHasCashRegisterTargetTag>(client);
        _world->GetOrAdd<VisitedCashierTag>(client);
        _world->GetOrAdd<ClientHasTargetTag>(client);
        _world->GetOrAdd<SetMovementTargetSignal>(client).TargetEntity = storage;
        ClientHasRewardTarget& reward = _world->GetOrAdd<ClientHasRewardTarget>(client);
        reward.AmountToPut = order->cashRegisterRewardResourceAmount;
        reward.RewardResourceTypeId = order->cashRegisterRewardResourceTypeId;
    }
}

}  // namespace Modules::ArcadeIdleMechanic
