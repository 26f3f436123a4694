/*
 * Lowers each client's remaining cooldown by the frame time while the game is in play and deletes
 * the component at the end. Other systems test only whether the component is present, so its
 * removal is what allows re-targeting again.
 */
#include "arcade_mechanic/npc/clients/client_retarget_cooldown_processing.h"

#include <limits>

#include "arcade_mechanic/npc/clients/client_targets.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void ClientRetargetCooldownProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _clients = &resolver.Filter<RetargetCooldown>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void ClientRetargetCooldownProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity client : *_clients) {
        RetargetCooldown& cooldown = _world->Get<RetargetCooldown>(client);
        cooldown.RemainingTime -= _time->DeltaTime;
        // The limit is the smallest positive float, so this amounts to a test for zero or less.
        // With 0.02 left and a frame of 0.03 the value becomes -0.01 and the component goes in
        // that same frame.
        if (cooldown.RemainingTime <= std::numeric_limits<float>::denorm_min()) {
            _world->Del<RetargetCooldown>(client);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
