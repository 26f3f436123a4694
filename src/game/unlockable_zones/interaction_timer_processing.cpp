/*
 * Turns frame time into activations: each countdown that runs out adds its interactor to the pad's
 * ActivateZoneSignal, from which SpendResourcesForUnlockProcessing takes payments.
 * StartInteractionProcessing sets the running tag that brings a pad in here, and
 * EndInteractionProcessing removes it along with the countdowns. Outside gameplay nothing is
 * subtracted, so countdowns keep their values.
 */
#include "game/unlockable_zones/interaction_timer_processing.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "arcade_mechanic/interactive_zones/stand_still.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/upgrades/upgrade_values.h"
#include "core/game_states/game_states.h"
#include "game/unlockable_zones/unlockable_zone_components.h"

namespace Modules::MV::UnlockableZones {

using ArcadeIdleMechanic::InteractionTimers;

void InteractionTimerProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _time = &resolver.Inject<Core::TimeService>();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _nextLevel = &resolver.Filter<Core::NextLevelState>().End();
    _zones = &resolver.Filter<InteractiveZone>()
                  .Inc<CurrentlyInteractingList>()
                  .Inc<InteractionTimers>()
                  .Inc<ArcadeIdleMechanic::ZoneTimersAreRunningTag>()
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
            if (!_world->IsAlive(interactor)) {
                continue;
            }
            InteractionTimers& timers = _world->Get<InteractionTimers>(zone);
            const float period =
                ActivationTime(interactor, timers.PlayerTimeUntilActivationWithoutUpgrades);
            // try_emplace starts a new interactor at its full period and leaves a running
            // countdown alone. The reference lets the lines below change the stored value, and a
            // changed period takes effect at the next restart.
            float& remaining =
                timers.RemainingTimeUntilActivationPerInteractor.try_emplace(interactor, period)
                    .first->second;
            if (ArcadeIdleMechanic::InteractorIsMoving(*_world, interactor)) {
                remaining = period;  // a pad is paid only by standing still on it for a period
                continue;
            }
            remaining -= deltaTime;
            // The limit is the smallest positive float, so in effect this tests for zero or less.
            // With a period of 1 s and frames of 0.25 s the fourth frame activates; any overshoot
            // is dropped by the restart. A period of -1 passes on every frame the interactor
            // stands still.
            if (remaining <= std::numeric_limits<float>::denorm_min()) {
                remaining = period;
                _world->GetOrAdd<ActivateZoneSignal>(zone).ActivatedBy.push_back(interactor);
            }
        }
    }
}

float InteractionTimerProcessing::ActivationTime(platform::ecs::Entity interactor,
                                                 float playerTime) const {
    if (!_world->Has<ArcadeIdleMechanic::PlayerInteractorTag>(interactor)) {
        return -1.0f;
    }
    // The upgrade is a percentage off the time: 25 turns 2 s into 2 * 0.75 = 1.5 s. From 100 up
    // the factor stays at 0, so every standing frame activates.
    const float upgrade = ArcadeIdleMechanic::UpgradeValues::Get(
        ArcadeIdleMechanic::UpgradeIds::PlayerInteractionSpeed);
    return playerTime * std::max(0.0f, 1.0f - upgrade * 0.01f);
}

}  // namespace Modules::MV::UnlockableZones
