/*
 * Puts interactors that step on a pad on its list and decides how the pad activates. A pad with
 * InteractionTimers gets the running tag, and InteractionTimerProcessing signals later, when a
 * countdown runs out; a pad without them is signalled at once. Either way the activation ends up
 * in ActivateZoneSignal.
 */
#include "game/unlockable_zones/start_interaction_processing.h"

#include <algorithm>
#include <vector>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "core/game_states/game_states.h"
#include "game/unlockable_zones/unlockable_zone_components.h"

namespace Modules::MV::UnlockableZones {

void StartInteractionProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _zones = &resolver.Filter<InteractiveZone>()
                  .Inc<StartInteractionSignal>()
                  .Inc<CurrentlyInteractingList>()
                  .End();
}

void StartInteractionProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity zone : *_zones) {
        const std::vector<platform::ecs::Entity> entered =
            _world->Get<StartInteractionSignal>(zone).Interactors;
        for (platform::ecs::Entity interactor : entered) {
            if (!_world->IsAlive(interactor)) {
                continue;
            }
            auto& interactors = _world->Get<CurrentlyInteractingList>(zone).Interactors;
            // This also catches an interactor named twice in one signal, which would otherwise
            // activate a pad without timers twice.
            if (std::find(interactors.begin(), interactors.end(), interactor) !=
                interactors.end()) {
                continue;  // on the pad already; a second entry would outlive its leaving
            }
            interactors.push_back(interactor);
            if (_world->Has<ArcadeIdleMechanic::InteractionTimers>(zone)) {
                // Another interactor may have set the tag already, hence GetOrAdd. The countdown
                // itself is created by InteractionTimerProcessing when it first meets the
                // interactor.
                _world->GetOrAdd<ArcadeIdleMechanic::ZoneTimersAreRunningTag>(zone);
            } else {
                // Stepping on is itself the activation here, and the list check above keeps an
                // interactor already listed from repeating it.
                _world->GetOrAdd<ActivateZoneSignal>(zone).ActivatedBy.push_back(interactor);
            }
        }
    }
}

}  // namespace Modules::MV::UnlockableZones
