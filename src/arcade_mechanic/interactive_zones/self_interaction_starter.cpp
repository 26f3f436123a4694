/*
 * Makes a zone its own interactor, so that the ordinary countdown also drives automatic spawning.
 * The check is repeated each run, so a zone that was taken out of its list joins again with a full
 * period once it is unlocked and gameplay is on.
 */
#include "arcade_mechanic/interactive_zones/self_interaction_starter.h"

#include <algorithm>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void SelfInteractionStarter::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _zones = &resolver.Filter<SelfInteractorTag>()
                  .Inc<CurrentlyInteractingList>()
                  .Exc<LockedTag>()
                  .End();
}

void SelfInteractionStarter::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity zone : *_zones) {
        auto& interactors = _world->Get<CurrentlyInteractingList>(zone).Interactors;
        // Without this test the zone would be added again every frame and its countdown would
        // never run out.
        if (std::find(interactors.begin(), interactors.end(), zone) != interactors.end()) {
            continue;
        }
        interactors.push_back(zone);
        if (_world->Has<InteractionTimers>(zone)) {
            InteractionTimers& timers = _world->Get<InteractionTimers>(zone);
            // Overwrites any countdown left from earlier.
            timers.RemainingTimeUntilActivationPerInteractor[zone] =
                timers.AutoResourceSpawnTimeWithoutUpgrades;
            // InteractionTimerProcessing only visits zones with this tag.
            _world->GetOrAdd<ZoneTimersAreRunningTag>(zone);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
