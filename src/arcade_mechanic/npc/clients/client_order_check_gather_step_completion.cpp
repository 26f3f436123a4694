/*
 * Ends the fetch step of a client once its inventory covers the amount asked for. Run removes the
 * gather task, raises ResourceGatherStepCompletedSignal, which CheckOrderCompletion reads, and
 * asks for an empty movement target. The old target is read first, as it leads to the money
 * storage.
 */
#include "arcade_mechanic/npc/clients/client_order_check_gather_step_completion.h"

#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/debug_printer.h"
#include "arcade_mechanic/resources/resource_access.h"

namespace Modules::ArcadeIdleMechanic {

void ClientOrderCheckGatherStepCompletion::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _clients = &resolver.Filter<OngoingOrder>()
                    .Inc<ClientHasResourceGatherTarget>()
                    .Inc<ResourceInventory>()
                    .Inc<MovementTarget>()
                    .End();
}

void ClientOrderCheckGatherStepCompletion::Run() {
    for (platform::ecs::Entity client : *_clients) {
        const InventoryComponent* inventory = InventoryOf(*_world, client);
        const ClientHasResourceGatherTarget gather =
            _world->Get<ClientHasResourceGatherTarget>(client);
        // A client that should gather 3 waits at 2 and is done at 3 or more; one without an
        // inventory is skipped.
        if (inventory == nullptr || inventory->ResourceAmountOfType(gather.RequiredResourceTypeId) <
                                        gather.AmountToGather) {
            continue;
        }
        _world->Del<ClientHasResourceGatherTarget>(client);
        _world->Del<ClientHasTargetTag>(client);
        ResourceGatherStepCompletedSignal& completed =
            _world->GetOrAdd<ResourceGatherStepCompletedSignal>(client);
        const platform::ecs::Entity target = _world->Get<MovementTarget>(client).TargetEntity;
        if (_world->IsAlive(target) && _world->Has<ReferenceToMoneyStorage>(target)) {
            completed.MoneyStorageId = _world->Get<ReferenceToMoneyStorage>(target).MoneyStorageId;
        } else {
            // GetOrAdd may return a signal that is already there, so an id left in it is cleared
            // explicitly.
            completed.MoneyStorageId.reset();
        }
        _world->GetOrAdd<SetMovementTargetSignal>(client).TargetEntity = platform::ecs::Entity{};
        ArcadeIdleMechanicDebugPrinter::PrintGatheringStepComplete(*inventory);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
