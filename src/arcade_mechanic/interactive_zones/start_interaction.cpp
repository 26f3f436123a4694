/*
 * Moves the interactors announced in a zone's StartInteractionSignal into its list of current
 * interactors. Joining then either lets the zone's timers run or, for a zone without timers,
 * activates it at once. An employee joining a source may also reserve it, which
 * CheckInteractionStartConditions later uses to turn other takers away.
 */
#include "arcade_mechanic/interactive_zones/start_interaction.h"

#include <algorithm>
#include <vector>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/sources/resource_source.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void StartInteraction::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _zones = &resolver.Filter<InteractiveZone>()
                  .Inc<StartInteractionSignal>()
                  .Inc<CurrentlyInteractingList>()
                  .End();
}

void StartInteraction::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity zone : *_zones) {
        // A copy, so the loop does not depend on the signal while Join adds other components to
        // the zone.
        const std::vector<platform::ecs::Entity> entered =
            _world->Get<StartInteractionSignal>(zone).Interactors;
        for (platform::ecs::Entity interactor : entered) {
            if (_world->IsAlive(interactor)) {
                Join(zone, interactor);
            }
        }
    }
}

void StartInteraction::Join(platform::ecs::Entity zone, platform::ecs::Entity interactor) {
    auto& interactors = _world->Get<CurrentlyInteractingList>(zone).Interactors;
    if (std::find(interactors.begin(), interactors.end(), interactor) != interactors.end()) {
        return;  // joined already; a second entry would outlive its leaving
    }
    interactors.push_back(interactor);
    // No countdown is set here: InteractionTimerProcessing creates it with the interactor's full
    // period when it first meets it. A zone without timers gets a single activation for this
    // joining.
    if (_world->Has<InteractionTimers>(zone)) {
        _world->GetOrAdd<ZoneTimersAreRunningTag>(zone);
    } else {
        _world->GetOrAdd<ActivateZoneSignal>(zone).ActivatedBy.push_back(interactor);
    }
    TryReserve(zone, interactor);
}

// Only employees reserve, and only sources whose CanBeOccupied is set; for others joining leaves
// the reservation as it is.
void StartInteraction::TryReserve(platform::ecs::Entity zone, platform::ecs::Entity interactor) {
    if (!_world->Has<ResourceSource>(zone) || !_world->Get<InteractiveZone>(zone).CanBeOccupied ||
        !_world->Has<EmployeeZoneInteractorTag>(interactor)) {
        return;
    }
    const InventoryComponent* inventory = InventoryOf(*_world, interactor);
    const int kind = static_cast<int>(_world->Get<ResourceSource>(zone).SpawnedResourceTypeId);
    // An employee with no room for the spawned kind must not reserve, because it could take
    // nothing and would still keep other employees away.
    if (inventory != nullptr && inventory->HasSpaceFor(kind, 1)) {
        _world->GetOrAdd<OccupiedForTaking>(zone).InteractorEntity = interactor;
    }
}

}  // namespace Modules::ArcadeIdleMechanic
