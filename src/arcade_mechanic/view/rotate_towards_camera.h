#pragma once

#include "platform/core/object.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene_component.h"

namespace Modules::ArcadeIdleMechanic {

// Turns a flat world-space label to face the same way as the main camera, so it reads straight
// on the screen.
class RotateTowardsCamera : public platform::SceneComponent {
public:
    template <class V>
    void Fields(V& v) {
        v.State("_mainCamera", _mainCamera);
    }
    void Awake() override;
    void LateUpdate() override;

protected:
    // False when the camera is gone and nothing was changed.
    bool FaceCamera();

    platform::Ref<platform::Camera> _mainCamera;
};

// Faces the camera and sits `distanceOffset` from `rotationOrigin` on the camera's side.
class RotateTowardsCameraAroundPoint final : public RotateTowardsCamera {
public:
    platform::Ref<platform::SceneObject> rotationOrigin;
    float distanceOffset = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("rotationOrigin", rotationOrigin);
        v("distanceOffset", distanceOffset);
        RotateTowardsCamera::Fields(v);
    }
    void LateUpdate() override;
};

}  // namespace Modules::ArcadeIdleMechanic
