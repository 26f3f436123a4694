/*
 * Two systems that make views catch up with data changed elsewhere. One works from holders
 * carrying a loss signal, the other from the inventory counters, and both call the view object
 * without touching components themselves.
 */
#include "arcade_mechanic/transfer/storage_view_systems.h"

#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/resources/resource_counters.h"

namespace Modules::ArcadeIdleMechanic {

void UpdateStorageVisualizationOnResourceLoss::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _losers = &resolver.Filter<ResourceStorageVisualization>().Inc<LostResourceSignal>().End();
}

void UpdateStorageVisualizationOnResourceLoss::Run() {
    for (platform::ecs::Entity entity : *_losers) {
        // A holder whose visualization is not found is skipped.
        if (IResourceStorageVisualization* visualization = VisualizationOf(*_world, entity)) {
            visualization->UpdateStorage();
        }
    }
}

void UpdateResourcesViews::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _counters = &resolver.Filter<InventoryResourceCounter>().End();
}

void UpdateResourcesViews::Run() {
    // No change signal is consulted here: each run refreshes the counters whose component
    // reference still resolves.
    for (platform::ecs::Entity entity : *_counters) {
        if (InventoryResourceCounterComponent* counter =
                _world->Get<InventoryResourceCounter>(entity).Counter.Get()) {
            counter->UpdateView();
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
