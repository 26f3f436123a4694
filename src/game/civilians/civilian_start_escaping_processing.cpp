/*
 * Moves civilians from AfterShowGratitudeStateTag to EscapingStateTag once they carry no
 * WaitTimer; dropping the old tag ends the match, so the rescue is reported once.
 */
#include "game/civilians/civilian_start_escaping_processing.h"

#include "core/boot/sdk_wrapper.h"
#include "game/civilians/civilian_components.h"
#include "game/civilians/civilian_signals.h"
#include "game/pointers/target_pointer_components.h"
#include "shared/utils/utils.h"

namespace Modules::MV {

void CivilianStartEscapingProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _civilians = &resolver.Filter<Civilian>()
                      .Inc<AfterShowGratitudeStateTag>()
                      .Exc<Shared::WaitTimer>()
                      .End();
}

void CivilianStartEscapingProcessing::Run() {
    for (platform::ecs::Entity civilian : *_civilians) {
        _world->GetOrAdd<EscapingStateTag>(civilian);
        _world->GetOrAdd<CivilianStateEnterSignal>(civilian);
        _world->Del<AfterShowGratitudeStateTag>(civilian);
        // The pointer component itself stays on the civilian, and one without a pointer gets no
        // disabled tag.
        if (_world->Has<Pointers::TargetPointer>(civilian)) {
            _world->GetOrAdd<Pointers::TargetPointerDisabledTag>(civilian);
        }
        // The id is the one copied from the template at spawn, so civilians sharing an id are
        // reported alike.
        Core::SDKWrapper::SavedCivilian(_world->Get<Civilian>(civilian).UniqueIdOnLevel);
    }
}

}  // namespace Modules::MV
