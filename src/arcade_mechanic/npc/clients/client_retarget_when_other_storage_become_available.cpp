/*
 * Lets a fetching client reconsider its storage when a better stocked one turns up. Each client
 * past its cooldown is compared with the storages that received goods, and a match raises the
 * search signal. The signal names no storage: ClientOrderGatherStepScheduler makes its own draw,
 * which may fall on a different one.
 */
#include "arcade_mechanic/npc/clients/client_retarget_when_other_storage_become_available.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void ClientRetargetWhenOtherStorageBecomeAvailable::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    // Excluding RetargetCooldown limits how often a client can change its mind, since every
    // assignment starts a new cooldown.
    _clients = &resolver.Filter<ClientTag>()
                    .Inc<OngoingOrder>()
                    .Inc<ClientHasResourceGatherTarget>()
                    .Inc<MovementTarget>()
                    .Exc<RetargetCooldown>()
                    .End();
    _restockedStorages = &resolver.Filter<ResourceStorageForClientsTag>()
                              .Inc<ResourceInventory>()
                              .Inc<CollectedResourceSignal>()
                              .Exc<LockedTag>()
                              .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void ClientRetargetWhenOtherStorageBecomeAvailable::Run() {
    if (_gamePlay->Empty() || _clients->Empty() || _restockedStorages->Empty()) {
        return;
    }
    for (platform::ecs::Entity client : *_clients) {
        const platform::ecs::Entity current = _world->Get<MovementTarget>(client).TargetEntity;
        const ClientHasResourceGatherTarget& need =
            _world->Get<ClientHasResourceGatherTarget>(client);
        for (platform::ecs::Entity storage : *_restockedStorages) {
            const InventoryComponent* inventory = InventoryOf(*_world, storage);
            // The storage must hold the full amount of the task, whatever the client already
            // carries. A client whose current target no longer exists is not re-targeted here.
            if (_world->IsAlive(current) && current != storage && inventory != nullptr &&
                inventory->Has(need.RequiredResourceTypeId, need.AmountToGather)) {
                // Several matching storages still leave a single signal, because GetOrAdd reuses
                // the one already there.
                _world->GetOrAdd<ClientSearchForGatherTargetSignal>(client);
            }
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
