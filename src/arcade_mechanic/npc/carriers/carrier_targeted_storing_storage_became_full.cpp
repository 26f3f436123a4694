#include "arcade_mechanic/npc/carriers/carrier_targeted_storing_storage_became_full.h"

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierTargetedStoringStorageBecameFull::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers =
        &resolver.Filter<CarrierTag>().Inc<CarrierHasStoringTask>().Inc<MovementTarget>().End();
    _restockedStorages = &resolver.Filter<ResourceStorageForClientsTag>()
                              .Inc<ResourceInventory>()
                              .Inc<CollectedResourceSignal>()
                              .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void CarrierTargetedStoringStorageBecameFull::Run() {
    if (_gamePlay->Empty() || _restockedStorages->Empty()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        const platform::ecs::Entity target = _world->Get<MovementTarget>(carrier).TargetEntity;
        if (TargetCanNoLongerServe(target,
                                   _world->Get<CarrierHasStoringTask>(carrier).ResourceTypeId)) {
            _world->GetOrAdd<CarrierSearchForStorageTargetSignal>(carrier);
        }
    }
}

bool CarrierTargetedStoringStorageBecameFull::TargetCanNoLongerServe(platform::ecs::Entity target,
                                                                     int typeId) {
    if (!_world->IsAlive(target)) {
        return true;
    }
    if (!_world->Has<ResourceStorageForClientsTag>(target)) {
        return false;
    }
    const InventoryComponent* inventory = InventoryOf(*_world, target);
    return inventory != nullptr && !inventory->HasSpaceFor(typeId, 1);
}

}  // namespace Modules::ArcadeIdleMechanic
