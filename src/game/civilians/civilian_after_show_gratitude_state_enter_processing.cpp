/*
 * Starts the wait timer of civilians that have just entered the after-gratitude state. Run takes
 * them from two filters, entries announced by a signal and civilians spawned in the state, and
 * sends both through Enter.
 */
#include "game/civilians/civilian_after_show_gratitude_state_enter_processing.h"

#include "game/civilians/civilian_components.h"
#include "game/civilians/civilian_signals.h"
#include "shared/utils/utils.h"

namespace Modules::MV {

void CivilianAfterShowGratitudeStateEnterProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<Civilian>()
                   .Inc<AfterShowGratitudeStateTag>()
                   .Inc<CivilianStateEnterSignal>()
                   .End();
    // Excluding the signal keeps the two filters disjoint, so a civilian carrying both markers is
    // entered once per run.
    _tag = &resolver.Filter<Civilian>()
                .Inc<AfterShowGratitudeStateTag>()
                .Inc<CivilianStateEnterTag>()
                .Exc<CivilianStateEnterSignal>()
                .End();
}

void CivilianAfterShowGratitudeStateEnterProcessing::Run() {
    for (platform::ecs::Entity civilian : *_signal) {
        Enter(civilian);
    }
    for (platform::ecs::Entity civilian : *_tag) {
        Enter(civilian);
    }
}

void CivilianAfterShowGratitudeStateEnterProcessing::Enter(platform::ecs::Entity civilian) {
    // A timer still on the civilian is reused and its remaining time overwritten, so delays do not
    // add up.
    _world->GetOrAdd<Shared::WaitTimer>(civilian).RemainingTime =
        _world->Get<Civilian>(civilian).CivilianParamaters.DelayBeforeEscapingAfterGratitudeGiven;
}

}  // namespace Modules::MV
