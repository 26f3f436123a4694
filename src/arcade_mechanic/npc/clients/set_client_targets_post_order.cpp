/*
 * Chooses the next destination of clients that have a CompletedOrder but no ClientHasTargetTag.
 * Both branches add that tag, which takes the client out of the filter until the tag is removed
 * again, and both request the movement through SetMovementTargetSignal.
 */
#include "arcade_mechanic/npc/clients/set_client_targets_post_order.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"

namespace Modules::ArcadeIdleMechanic {

void SetClientTargetsPostOrder::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _clients = &resolver.Filter<CompletedOrder>().Exc<ClientHasTargetTag>().End();
    _registers = &resolver.Filter<CashRegister>().Exc<LockedTag>().End();
    _exits = &resolver.Filter<ClientExit>().End();
}

void SetClientTargetsPostOrder::Run() {
    for (platform::ecs::Entity client : *_clients) {
        if (!_registers->Empty() && !_world->Has<CompletedCashRegisterTag>(client)) {
            for (platform::ecs::Entity cashRegister : *_registers) {
                _world->GetOrAdd<ClientHasTargetTag>(client);
                _world->GetOrAdd<ClientHasCashRegisterTargetTag>(client);
                _world->GetOrAdd<SetMovementTargetSignal>(client).TargetEntity = cashRegister;
            }
            // The exit loop writes the same signal, so falling through would replace the register
            // with an exit before the client has paid.
            continue;
        }
        for (platform::ecs::Entity exit : *_exits) {
            _world->GetOrAdd<ClientHasTargetTag>(client);
            _world->GetOrAdd<SetMovementTargetSignal>(client).TargetEntity = exit;
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
