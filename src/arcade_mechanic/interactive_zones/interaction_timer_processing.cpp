/*
 * Turns time into activations: each zone keeps one countdown per interactor in its
 * InteractionTimers, and one that runs out adds the interactor to the zone's ActivateZoneSignal.
 * Zones take part only while they carry ZoneTimersAreRunningTag, which the systems that add
 * interactors set.
 */
#include "arcade_mechanic/interactive_zones/interaction_timer_processing.h"

#include <vector>

#include "arcade_mechanic/interactive_zones/interaction_period.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void InteractionTimerProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _time = &resolver.Inject<Core::TimeService>();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _nextLevel = &resolver.Filter<Core::NextLevelState>().End();
    _zones = &resolver.Filter<InteractiveZone>()
                  .Inc<CurrentlyInteractingList>()
                  .Inc<InteractionTimers>()
                  .Inc<ZoneTimersAreRunningTag>()
                  .End();
}

void InteractionTimerProcessing::Run() {
    if (_gamePlay->Empty() || !_nextLevel->Empty()) {
        return;
    }
    const float deltaTime = _time->DeltaTime;
    for (platform::ecs::Entity zone : *_zones) {
        const std::vector<platform::ecs::Entity> interactors =
            _world->Get<CurrentlyInteractingList>(zone).Interactors;
        for (platform::ecs::Entity interactor : interactors) {
            // Entities that no longer exist can still be in the list and have no tags to read a
            // period from.
            if (!_world->IsAlive(interactor)) {
                continue;
            }
            InteractionTimers& timers = _world->Get<InteractionTimers>(zone);
            const float period = MaxTimeUntilActivationWithUpgrades(*_world, interactor, timers);
            // The period is used only if the interactor has no countdown yet; a running one is
            // kept. An upgrade gained midway therefore shows at the next restart.
            float& remaining =
                timers.RemainingTimeUntilActivationPerInteractor.try_emplace(interactor, period)
                    .first->second;
            remaining -= deltaTime;
            if (remaining <= 0.0f) {
                _world->GetOrAdd<ActivateZoneSignal>(zone).ActivatedBy.push_back(interactor);
                // With a period of 0.5, 0.01 left and a frame of 0.03, the countdown reaches -0.02
                // and restarts at 0.5, not at 0.48.
                remaining = period;
            }
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
