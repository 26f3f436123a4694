#include "arcade_mechanic/npc/carriers/carrier_targeted_gathering_storage_became_empty.h"

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierTargetedGatheringStorageBecameEmpty::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers =
        &resolver.Filter<CarrierTag>().Inc<CarrierHasGatherTask>().Inc<MovementTarget>().End();
    _emptiedStorages = &resolver.Filter<ResourceStorageForEmployeesTag>()
                            .Inc<ResourceInventory>()
                            .Inc<LostResourceSignal>()
                            .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void CarrierTargetedGatheringStorageBecameEmpty::Run() {
    if (_gamePlay->Empty() || _emptiedStorages->Empty()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        const platform::ecs::Entity target = _world->Get<MovementTarget>(carrier).TargetEntity;
        if (TargetCanNoLongerServe(target,
                                   _world->Get<CarrierHasGatherTask>(carrier).ResourceTypeId)) {
            _world->GetOrAdd<CarrierSearchForGatherTargetSignal>(carrier);
        }
    }
}

// Sources are left alone; a storage that still holds other kinds but none of the task's cannot
// serve either, so the carrier does not wait there while another storage has the kind.
bool CarrierTargetedGatheringStorageBecameEmpty::TargetCanNoLongerServe(
    platform::ecs::Entity target, int typeId) {
    if (!_world->IsAlive(target)) {
        return true;
    }
    if (!_world->Has<ResourceStorageForEmployeesTag>(target)) {
        return false;
    }
    const InventoryComponent* inventory = InventoryOf(*_world, target);
    return inventory != nullptr && !inventory->Has(typeId, 1);
}

}  // namespace Modules::ArcadeIdleMechanic
