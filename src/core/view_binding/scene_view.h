#pragma once

#include "platform/core/object.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Modules::Core {

// The entity's scene object. Removing this component (also by destroying the entity) destroys
// the scene object.
struct SceneView {
    platform::Ref<platform::SceneObject> SceneObject;
    platform::Transform* Transform = nullptr;  // of SceneObject; valid while it is alive

    template <class V>
    void Fields(V& v) {
        v("SceneObject", SceneObject);
        v.State("Transform", Transform);
    }
};

// Reset hook: destroys a live bound scene object, then clears both fields.
void ResetComponent(SceneView& view);

}  // namespace Modules::Core
