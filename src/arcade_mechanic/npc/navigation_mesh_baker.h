#pragma once

#include "platform/navigation/navigation_surface.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace Modules::ArcadeIdleMechanic {

// Builds the navigation mesh of its surface when the level is created, so the first NPC placed
// finds the mesh of the level as loaded rather than building it in its own frame.
class NavigationMeshBaker final : public platform::SceneComponent {
public:
    platform::Ref<platform::NavigationSurface> navigationSurface;

    template <class V>
    void Fields(V& v) {
        v("navigationSurface", navigationSurface);
    }

    void Awake() override;
};

}  // namespace Modules::ArcadeIdleMechanic
