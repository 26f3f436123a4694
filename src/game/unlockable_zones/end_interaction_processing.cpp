/*
 * Takes interactors off a pad on two signals: one names a single interactor whose interaction
 * ended, the other lists those the pad's conditions blocked. Both passes go through Remove, which
 * keeps the list, the countdowns and the running tag in step. Without the tag a pad drops out of
 * the set that InteractionTimerProcessing walks.
 */
#include "game/unlockable_zones/end_interaction_processing.h"

#include <algorithm>
#include <vector>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "game/unlockable_zones/unlockable_zone_components.h"

namespace Modules::MV::UnlockableZones {

using ArcadeIdleMechanic::InteractionTimers;
using ArcadeIdleMechanic::ZoneConditionsNotMetSignal;

void EndInteractionProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _ended = &resolver.Filter<InteractiveZone>()
                  .Inc<EndInteractionSignal>()
                  .Inc<CurrentlyInteractingList>()
                  .Inc<InteractionTimers>()
                  .End();
    _blocked = &resolver.Filter<InteractiveZone>()
                    .Inc<ZoneConditionsNotMetSignal>()
                    .Inc<CurrentlyInteractingList>()
                    .Inc<InteractionTimers>()
                    .End();
}

void EndInteractionProcessing::Run() {
    for (platform::ecs::Entity zone : *_ended) {
        Remove(zone, _world->Get<EndInteractionSignal>(zone).InteractorEntity);
    }
    for (platform::ecs::Entity zone : *_blocked) {
        const std::vector<platform::ecs::Entity> blocked =
            _world->Get<ZoneConditionsNotMetSignal>(zone).BlockInteractors;
        for (platform::ecs::Entity interactor : blocked) {
            Remove(zone, interactor);
        }
    }
}

void EndInteractionProcessing::Remove(platform::ecs::Entity zone,
                                      platform::ecs::Entity interactor) {
    if (!_world->IsAlive(interactor)) {
        return;
    }
    auto& interactors = _world->Get<CurrentlyInteractingList>(zone).Interactors;
    // std::remove moves the kept entries forward in order and erase cuts off the tail: [a, b, c]
    // without b becomes [a, c]. An interactor that is not listed changes nothing.
    interactors.erase(std::remove(interactors.begin(), interactors.end(), interactor),
                      interactors.end());
    // The countdown goes too, so an interactor that returns starts from a full period, not from
    // what was left of its old one.
    _world->Get<InteractionTimers>(zone).RemainingTimeUntilActivationPerInteractor.erase(
        interactor);
    if (interactors.empty()) {
        _world->Del<ArcadeIdleMechanic::ZoneTimersAreRunningTag>(zone);
    }
}

}  // namespace Modules::MV::UnlockableZones
