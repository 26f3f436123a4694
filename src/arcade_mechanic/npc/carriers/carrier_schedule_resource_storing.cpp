#include "arcade_mechanic/npc/carriers/carrier_schedule_resource_storing.h"

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierScheduleResourceStoring::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers = &resolver.Filter<CarrierTag>()
                     .Inc<ResourceInventory>()
                     .Exc<CarrierHasGatherTask>()
                     .Exc<CarrierHasStoringTask>()
                     .Exc<CarrierHasGarbageDumpingTask>()
                     .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

// Only kinds with units are drawn: the counter table keeps kinds that were emptied, and a task
// for a kind the carrier does not hold could never be finished.
void CarrierScheduleResourceStoring::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        const InventoryComponent* inventory = InventoryOf(*_world, carrier);
        if (inventory == nullptr || inventory->HasFreeSpace(1)) {
            continue;
        }
        _heldKinds.clear();
        for (const auto& [typeId, count] : inventory->GetInventory()) {
            if (count > 0) {
                _heldKinds.push_back(typeId);
            }
        }
        if (!_heldKinds.empty()) {
            _world->Add<CarrierHasStoringTask>(carrier).ResourceTypeId =
                _heldKinds[_random.Range(0, static_cast<int>(_heldKinds.size()))];
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
