#include "arcade_mechanic/npc/carriers/carrier_forget_locked_target.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierForgetLockedTarget::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers = &resolver.Filter<CarrierTag>().Inc<MovementTarget>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

// A destroyed target is dropped too: no storage event would ever send a carrier heading for a
// vanished garbage collector or source anywhere else.
void CarrierForgetLockedTarget::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        const platform::ecs::Entity target = _world->Get<MovementTarget>(carrier).TargetEntity;
        if (!_world->IsAlive(target) || _world->Has<LockedTag>(target)) {
            _world->Del<MovementTarget>(carrier);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
