/*
 * Checks dumping carriers only while they hold a LostResourceSignal, so the inventory is looked at
 * when something has left it and not on every frame. Task and target are removed together.
 */
#include "arcade_mechanic/npc/carriers/carrier_finish_garbage_dumping_step.h"

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierFinishGarbageDumpingStep::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers = &resolver.Filter<CarrierTag>()
                     .Inc<CarrierHasGarbageDumpingTask>()
                     .Inc<ResourceInventory>()
                     .Inc<LostResourceSignal>()
                     .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void CarrierFinishGarbageDumpingStep::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        const InventoryComponent* inventory = InventoryOf(*_world, carrier);
        // A missing inventory also ends the task, since there is nothing left to dump.
        if (inventory == nullptr || inventory->IsEmpty()) {
            _world->Del<CarrierHasGarbageDumpingTask>(carrier);
            // The filter does not require a MovementTarget, so a carrier may reach this line
            // without one.
            _world->Del<MovementTarget>(carrier);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
