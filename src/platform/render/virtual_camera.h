#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"

namespace platform {

// A camera placement the main camera can take: it follows a target at an offset (smoothed) and
// looks at a target, or keeps its own rotation. The enabled virtual camera with the highest
// priority is live; the main camera's CameraBrain blends to it when that changes.
class VirtualCamera final : public SceneComponent {
public:
    int priority = 10;
    Ref<SceneObject> follow;
    Ref<SceneObject> lookAt;
    glm::vec3 followOffset{0.0f, 12.0f, -9.0f};
    float followDamping = 0.15f;  // seconds to close most of the gap
    float fieldOfView = 50.0f;

    template <class V>
    void Fields(V& v) {
        v("priority", priority);
        v("follow", follow);
        v("lookAt", lookAt);
        v("followOffset", followOffset);
        v("followDamping", followDamping);
        v("fieldOfView", fieldOfView);
    }

    void SetFollow(SceneObject* target) { follow = Ref<SceneObject>(target); }
    void SetLookAt(SceneObject* target) { lookAt = Ref<SceneObject>(target); }
    // Moves this camera's own object towards its follow point and turns it; `snap` skips the
    // smoothing (the first frame of a new target).
    void Advance(float deltaTime, bool snap);

    void OnEnable() override;
    void OnDisable() override;

private:
    SceneObject* _lastFollow = nullptr;
};

// On the object with the main camera: copies the live virtual camera's placement every frame,
// blending over `blendTime` when the live camera changes.
class CameraBrain final : public SceneComponent {
public:
    float blendTime = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("blendTime", blendTime);
    }

    void LateUpdate() override;
    VirtualCamera* Live() const { return _live.Get(); }

private:
    Ref<VirtualCamera> _live;
    float _blendLeft = 0.0f;
    glm::vec3 _blendFromPosition{0.0f};
    glm::quat _blendFromRotation{1, 0, 0, 0};
};

}  // namespace platform
