/*
 * Turns an unlock request into an open entity: whatever holds both LockedTag and UnlockedSignal
 * loses the tag, so it no longer matches the filter here.
 */
#include "arcade_mechanic/interactive_zones/unlock_processing.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"

namespace Modules::ArcadeIdleMechanic {

void UnlockProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _unlocking = &resolver.Filter<LockedTag>().Inc<UnlockedSignal>().End();
}

void UnlockProcessing::Run() {
    for (platform::ecs::Entity entity : *_unlocking) {
        _world->Del<LockedTag>(entity);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
