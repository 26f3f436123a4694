/*
 * Raises the search signal that matches a carrier's task while it has no movement target. Resolve
 * builds one filter per task kind and has to come before Run, as the filters start out null.
 */
#include "arcade_mechanic/npc/carriers/carrier_try_to_find_target_repeatedly.h"

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierTryToFindTargetRepeatedly::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    // Excluding MovementTarget is what ends the asking: a carrier leaves the filter once it has a
    // target.
    _gatherers =
        &resolver.Filter<CarrierTag>().Inc<CarrierHasGatherTask>().Exc<MovementTarget>().End();
    _storers =
        &resolver.Filter<CarrierTag>().Inc<CarrierHasStoringTask>().Exc<MovementTarget>().End();
    _dumpers = &resolver.Filter<CarrierTag>()
                    .Inc<CarrierHasGarbageDumpingTask>()
                    .Exc<MovementTarget>()
                    .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void CarrierTryToFindTargetRepeatedly::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_gatherers) {
        // GetOrAdd tolerates a signal that is still there from another request.
        _world->GetOrAdd<CarrierSearchForGatherTargetSignal>(carrier);
    }
    for (platform::ecs::Entity carrier : *_storers) {
        _world->GetOrAdd<CarrierSearchForStorageTargetSignal>(carrier);
    }
    for (platform::ecs::Entity carrier : *_dumpers) {
        _world->GetOrAdd<CarrierSearchForGarbageDumpingTargetSignal>(carrier);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
