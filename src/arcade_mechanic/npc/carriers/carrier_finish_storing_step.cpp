/*
 * Looks at storing carriers only while they hold a LostResourceSignal and compares what is left
 * with the kind named in the task. When that kind is gone, task and target are removed together,
 * so the old storage does not remain as a destination.
 */
#include "arcade_mechanic/npc/carriers/carrier_finish_storing_step.h"

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierFinishStoringStep::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers = &resolver.Filter<CarrierTag>()
                     .Inc<CarrierHasStoringTask>()
                     .Inc<ResourceInventory>()
                     .Inc<LostResourceSignal>()
                     .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void CarrierFinishStoringStep::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        const InventoryComponent* inventory = InventoryOf(*_world, carrier);
        const int kind = _world->Get<CarrierHasStoringTask>(carrier).ResourceTypeId;
        // With a task for kind 3, a carrier left with two units of kind 5 is finished, while one
        // unit of kind 3 keeps the task.
        if (inventory == nullptr || !inventory->Has(kind, 1)) {
            _world->Del<CarrierHasStoringTask>(carrier);
            _world->Del<MovementTarget>(carrier);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
