/*
 * Ends the reward step of a client when nothing is left to put down. Run judges by the remaining
 * AmountToPut rather than the inventory, removes the task, raises
 * ResourceRewardStepCompletedSignal for CheckOrderCompletion and asks for an empty movement
 * target.
 */
#include "arcade_mechanic/npc/clients/client_order_check_reward_step_completion.h"

#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/debug_printer.h"
#include "arcade_mechanic/resources/resource_access.h"

namespace Modules::ArcadeIdleMechanic {

void ClientOrderCheckRewardStepCompletion::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _clients = &resolver.Filter<ClientHasRewardTarget>().Inc<ResourceInventory>().End();
}

void ClientOrderCheckRewardStepCompletion::Run() {
    for (platform::ecs::Entity client : *_clients) {
        // An amount of 1 still waits; 0 or less ends the step, so a task with nothing to put is
        // finished at once.
        if (_world->Get<ClientHasRewardTarget>(client).AmountToPut >= 1) {
            continue;
        }
        _world->Del<ClientHasRewardTarget>(client);
        _world->Del<ClientHasTargetTag>(client);
        _world->GetOrAdd<ResourceRewardStepCompletedSignal>(client);
        _world->GetOrAdd<SetMovementTargetSignal>(client).TargetEntity = platform::ecs::Entity{};
        // The inventory serves the debug print only, so the step completes without it.
        if (const InventoryComponent* inventory = InventoryOf(*_world, client)) {
            ArcadeIdleMechanicDebugPrinter::PrintRewardStepComplete(*inventory);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
