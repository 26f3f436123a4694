#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

class SceneObject;

// Keeps a screen widget over a point of the 3D world (a label over a pad): after the cameras
// have moved each frame, the widget's rectangle is placed where the main camera sees the point.
// The target defaults to the nearest ancestor that is not part of the UI (the object that owns
// the label's canvas). Points behind the camera push the widget off screen.
class WorldPointAnchor final : public SceneComponent {
public:
    Ref<SceneObject> target;
    glm::vec3 worldOffset{0.0f};

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("worldOffset", worldOffset);
    }

    void OnEnable() override;
    void OnDisable() override;
    // Places the widget now (the camera hook calls it every frame).
    void Place();

private:
    SceneObject* Target() const;

    int _hook = -1;
};

}  // namespace platform
