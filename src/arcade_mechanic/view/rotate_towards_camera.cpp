/*
 * Copies the main camera's facing direction onto an object each LateUpdate, and in the second
 * class also places it at a distance from an origin. The camera is looked up once, in Awake; when
 * it is gone, neither rotation nor position changes.
 */
#include "arcade_mechanic/view/rotate_towards_camera.h"

#include <limits>

#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

void RotateTowardsCamera::Awake() {
    _mainCamera = platform::Ref<platform::Camera>(platform::Camera::Main());
}

void RotateTowardsCamera::LateUpdate() {
    FaceCamera();
}

bool RotateTowardsCamera::FaceCamera() {
    const platform::Camera* camera = _mainCamera.Get();
    if (camera == nullptr) {
        return false;
    }
    platform::Transform& transform = GetTransform();
    const glm::vec3 forward = camera->GetTransform().Forward();
    const float d = glm::dot(forward, forward);
    if (d >= std::numeric_limits<float>::min()) {
        const glm::vec3 right = transform.Right();
        // Removes the part of the axis that lies along the camera's direction: right (1,0,1) with
        // forward (0,0,1) becomes (1,0,0). The test above keeps `d` from being zero.
        transform.SetRight(right - forward * (glm::dot(forward, right) / d));
        const glm::vec3 up = transform.Up();
        transform.SetUp(up - forward * (glm::dot(forward, up) / d));
    }
    transform.SetForward(forward);
    return true;
}

void RotateTowardsCameraAroundPoint::LateUpdate() {
    if (!FaceCamera()) {
        return;
    }
    if (const platform::SceneObject* origin = rotationOrigin.Get()) {
        platform::Transform& transform = GetTransform();
        // Forward already matches the camera here, so subtracting it moves the label towards the
        // viewer; FaceCamera must run first.
        transform.SetPosition(origin->GetTransform().Position() -
                              transform.Forward() * distanceOffset);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
