/*
 * Turns a gather task's kind into a concrete place to go, for carriers that carry the search
 * signal. FindTarget ranks the storages for employees first and looks at direct sources only if no
 * storage has a unit of the kind. The winner is passed on in a SetMovementTargetSignal; if both
 * lists are empty, the current MovementTarget is removed. The two lists are members reused from
 * carrier to carrier, so each sort method clears its own before filling it.
 */
#include "arcade_mechanic/npc/carriers/carrier_search_for_gather_target.h"

#include <algorithm>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/carriers/carrier_queries.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/sources/resource_source.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierSearchForGatherTarget::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers = &resolver.Filter<CarrierTag>()
                     .Inc<CarrierHasGatherTask>()
                     .Inc<Core::SceneView>()
                     .Inc<CarrierSearchForGatherTargetSignal>()
                     .End();
    _directSources = &resolver.Filter<ResourceSource>()
                          .Inc<DirectCollectionSourceTag>()
                          .Inc<Core::SceneView>()
                          .Exc<LockedTag>()
                          .End();
    _employeeStorages = &resolver.Filter<ResourceStorageForEmployeesTag>()
                             .Inc<ResourceInventory>()
                             .Inc<Core::SceneView>()
                             .Exc<LockedTag>()
                             .End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void CarrierSearchForGatherTarget::Run() {
    // One non-empty group is enough to go on, since either can supply a target.
    if (_gamePlay->Empty() || (_directSources->Empty() && _employeeStorages->Empty())) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        FindTarget(carrier);
    }
}

void CarrierSearchForGatherTarget::FindTarget(platform::ecs::Entity carrier) {
    const int resourceTypeId = _world->Get<CarrierHasGatherTask>(carrier).ResourceTypeId;
    SortResourceStoragesByRichnessAndDistance(resourceTypeId, carrier);
    // Any stocked storage beats any source, even a much nearer one: a single unit in a far storage
    // is enough to skip the sources.
    if (!_storages.empty()) {
        _world->GetOrAdd<SetMovementTargetSignal>(carrier).TargetEntity = _storages.front().storage;
        return;
    }
    SortResourceSourcesByDistance(resourceTypeId, carrier);
    if (!_sources.empty()) {
        _world->GetOrAdd<SetMovementTargetSignal>(carrier).TargetEntity = _sources.front().source;
        return;
    }
    // Only the target goes. The gather task stays, so the schedulers, which exclude carriers with
    // a task, do not give this one another job.
    _world->Del<MovementTarget>(carrier);
}

void CarrierSearchForGatherTarget::SortResourceStoragesByRichnessAndDistance(
    int rarestResourceId, platform::ecs::Entity carrier) {
    _storages.clear();
    for (platform::ecs::Entity storage : *_employeeStorages) {
        const InventoryComponent* inventory = InventoryOf(*_world, storage);
        // Storages without a unit of the kind are left out, so an empty list means that there is
        // nothing to fetch from storages, and the front entry has at least one unit.
        if (inventory != nullptr && inventory->Has(rarestResourceId, 1)) {
            _storages.push_back({inventory->ResourceAmountOfType(rarestResourceId),
                                 DistanceBetween(*_world, carrier, storage), storage});
        }
    }
    std::sort(_storages.begin(), _storages.end(),
              [](const RichResourceStorages& a, const RichResourceStorages& b) {
                  // More stock comes first, and distance decides only between equal counts. With
                  // (8 units, distance 30), (8, 12) and (3, 1), the second wins, although the
                  // third is nearest. Entries equal in both have no fixed order, since std::sort
                  // is not stable.
                  return a.count != b.count ? a.count > b.count : a.distance < b.distance;
              });
}

void CarrierSearchForGatherTarget::SortResourceSourcesByDistance(int rarestResourceId,
                                                                 platform::ecs::Entity carrier) {
    _sources.clear();
    for (platform::ecs::Entity source : *_directSources) {
        // Sources are matched by the kind they spawn, compared as a plain integer because the task
        // stores its kind that way.
        if (static_cast<int>(_world->Get<ResourceSource>(source).SpawnedResourceTypeId) ==
            rarestResourceId) {
            _sources.push_back({DistanceBetween(*_world, carrier, source), source});
        }
    }
    std::sort(_sources.begin(), _sources.end(),
              [](const ResourceSourceWithDistance& a, const ResourceSourceWithDistance& b) {
                  return a.distance < b.distance;
              });
}

}  // namespace Modules::ArcadeIdleMechanic
