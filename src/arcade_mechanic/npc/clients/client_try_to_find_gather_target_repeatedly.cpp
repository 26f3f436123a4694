/*
 * Raises the search signal for clients that have an order but no task, on every run during play.
 * Once a storage is assigned, ClientHasTargetTag takes the client out of the filter and the
 * requests stop; while no storage qualifies, they go on.
 */
#include "arcade_mechanic/npc/clients/client_try_to_find_gather_target_repeatedly.h"

#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void ClientTryToFindGatherTargetRepeatedly::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _clients = &resolver.Filter<ClientTag>().Inc<OngoingOrder>().Exc<ClientHasTargetTag>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void ClientTryToFindGatherTargetRepeatedly::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity client : *_clients) {
        _world->GetOrAdd<ClientSearchForGatherTargetSignal>(client);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
