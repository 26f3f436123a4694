/*
 * Finds a storage for clients for each carrier that has a storing task and asks for a target. Run
 * reads the kind from the task, lets FindTargetStorageIdx rank the storages with room, and then
 * either writes a SetMovementTargetSignal or removes the MovementTarget. The candidate list is a
 * member rebuilt for each carrier, as the distances depend on who is asking.
 */
#include "arcade_mechanic/npc/carriers/carrier_search_for_storing_target.h"

#include <algorithm>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/carriers/carrier_queries.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierSearchForStoringTarget::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers = &resolver.Filter<CarrierTag>()
                     .Inc<CarrierHasStoringTask>()
                     .Inc<ResourceInventory>()
                     .Inc<Core::SceneView>()
                     .Inc<CarrierSearchForStorageTargetSignal>()
                     .End();
    _clientStorages = &resolver.Filter<ResourceStorageForClientsTag>()
                           .Inc<ResourceInventory>()
                           .Inc<Core::SceneView>()
                           .Exc<LockedTag>()
                           .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void CarrierSearchForStoringTarget::Run() {
    if (_gamePlay->Empty() || _carriers->Empty() || _clientStorages->Empty()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        const InventoryComponent* inventory = InventoryOf(*_world, carrier);
        // An empty carrier has nothing to deliver and is passed over before either branch below,
        // so its present target is left as it is.
        if (inventory == nullptr || inventory->IsEmpty()) {
            continue;
        }
        const int resourceTypeId = _world->Get<CarrierHasStoringTask>(carrier).ResourceTypeId;
        const platform::ecs::Entity storage = FindTargetStorageIdx(resourceTypeId, carrier);
        // The null entity returned when nothing has room is not alive, so it leads to the branch
        // that clears the target.
        if (_world->IsAlive(storage)) {
            _world->GetOrAdd<SetMovementTargetSignal>(carrier).TargetEntity = storage;
        } else {
            // The storing task is kept, so the carrier still counts as busy for the schedulers
            // while it has nowhere to go.
            _world->Del<MovementTarget>(carrier);
        }
    }
}

platform::ecs::Entity CarrierSearchForStoringTarget::FindTargetStorageIdx(
    int resourceTypeId, platform::ecs::Entity carrier) {
    _storages.clear();
    for (platform::ecs::Entity storage : *_clientStorages) {
        const InventoryComponent* inventory = InventoryOf(*_world, storage);
        // Room for one unit is enough; the storage need not fit the carrier's whole stack.
        if (inventory != nullptr && inventory->HasSpaceFor(resourceTypeId, 1)) {
            _storages.push_back({inventory->ResourceAmountOfType(resourceTypeId),
                                 DistanceBetween(*_world, carrier, storage), storage});
        }
    }
    // This has to come before the sort result is used, because front() on an empty vector is
    // undefined.
    if (_storages.empty()) {
        return platform::ecs::NullEntity;
    }
    std::sort(_storages.begin(), _storages.end(),
              [](const RichResourceStorages& a, const RichResourceStorages& b) {
                  // The lowest stock comes first, the reverse of the gather search, which evens
                  // out the storages. With (2 units, distance 40), (2, 15) and (7, 1), the second
                  // is chosen.
                  return a.count != b.count ? a.count < b.count : a.distance < b.distance;
              });
    return _storages.front().storage;
}

}  // namespace Modules::ArcadeIdleMechanic
