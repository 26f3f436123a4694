/*
 * Answers the target requests of carriers with a dumping task by writing a SetMovementTargetSignal
 * that names a garbage collector. One collector is chosen per run and shared by all the asking
 * carriers, without regard to distance. The request signal is only read here, not removed.
 */
#include "arcade_mechanic/npc/carriers/carrier_search_for_garbage_dumping_target.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierSearchForGarbageDumpingTarget::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers = &resolver.Filter<CarrierTag>()
                     .Inc<CarrierHasGarbageDumpingTask>()
                     .Inc<ResourceInventory>()
                     .Inc<Core::SceneView>()
                     .Inc<CarrierSearchForGarbageDumpingTargetSignal>()
                     .End();
    _garbageCollectors = &resolver.Filter<GarbageCollectorTag>()
                              .Inc<ResourceInventory>()
                              .Inc<Core::SceneView>()
                              .Exc<LockedTag>()
                              .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void CarrierSearchForGarbageDumpingTarget::Run() {
    // The check for collectors also guarantees that the loop below finds one, so a null entity is
    // not handed out as a target.
    if (_gamePlay->Empty() || _carriers->Empty() || _garbageCollectors->Empty()) {
        return;
    }
    platform::ecs::Entity first = platform::ecs::NullEntity;
    // The loop serves only to fetch the first element of the filter and ends after one step.
    for (platform::ecs::Entity collector : *_garbageCollectors) {
        first = collector;
        break;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        // GetOrAdd overwrites the target in a signal that is already on the carrier, where a plain
        // Add expects none.
        _world->GetOrAdd<SetMovementTargetSignal>(carrier).TargetEntity = first;
    }
}

}  // namespace Modules::ArcadeIdleMechanic
