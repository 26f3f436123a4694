/*
 * Keeps LockedTag in step with the scene by polling: one pass adds the tag, the other takes it
 * away. Systems that exclude the tag, such as SelfInteractionStarter, then pass over hidden zones.
 */
#include "arcade_mechanic/interactive_zones/lock_inactive_zones.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "core/view_binding/scene_view.h"

namespace Modules::ArcadeIdleMechanic {

void LockInactiveZones::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _unlocked = &resolver.Filter<InteractiveZone>().Inc<Core::SceneView>().Exc<LockedTag>().End();
    _locked = &resolver.Filter<InteractiveZone>().Inc<Core::SceneView>().Inc<LockedTag>().End();
}

void LockInactiveZones::Run() {
    for (platform::ecs::Entity zone : *_unlocked) {
        if (!IsActive(zone)) {
            _world->Add<LockedTag>(zone);
        }
    }
    // A zone locked just above does not lose its tag here, since the same activity test decides
    // again.
    for (platform::ecs::Entity zone : *_locked) {
        if (IsActive(zone)) {
            _world->Del<LockedTag>(zone);
        }
    }
}

bool LockInactiveZones::IsActive(platform::ecs::Entity zone) {
    const platform::SceneObject* object = _world->Get<Core::SceneView>(zone).SceneObject.Get();
    return object != nullptr && object->ActiveInHierarchy();
}

}  // namespace Modules::ArcadeIdleMechanic
