/*
 * Requests a navigation mesh update on Awake, provided a surface is set; the surface is only
 * tested for presence here, not passed on.
 */
#include "arcade_mechanic/npc/navigation_mesh_baker.h"

#include "platform/log/log.h"
#include "platform/navigation/navigation_world.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

void NavigationMeshBaker::Awake() {
    if (navigationSurface.Get() == nullptr) {
        platform::Log::Error("NavigationMeshBaker on " + GetObject().Path() +
                             ": no navigation surface is set");
        return;
    }
    // With no current navigation world, the update is skipped silently.
    if (platform::NavigationWorld* navigation = platform::NavigationWorld::Current()) {
        navigation->UpdateMesh();
    }
}

}  // namespace Modules::ArcadeIdleMechanic
