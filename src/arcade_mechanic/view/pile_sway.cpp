/*
 * Leans an object against its parent's motion with a damped spring. Each LateUpdate derives a
 * velocity from the parent's movement, turns it into a limited target tilt, moves the current tilt
 * towards that and applies it on top of the resting rotation recorded in Start.
 */
#include "arcade_mechanic/view/pile_sway.h"

#include <algorithm>

#include "platform/app/time.h"
#include "platform/core/math.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

glm::vec3 PileSway::CarrierPosition() const {
    const platform::SceneObject* parent = GetObject().Parent();
    return parent != nullptr ? parent->GetTransform().Position() : GetTransform().Position();
}

void PileSway::Start() {
    _rest = GetTransform().LocalRotation();
    _lastPosition = CarrierPosition();
}

void PileSway::LateUpdate() {
    const float dt = platform::Time::DeltaTime();
    const glm::vec3 position = CarrierPosition();
    // Returns before the last position is stored, so movement seen in a frame of zero time counts
    // in the next one.
    if (dt <= 0.0f) {
        return;
    }
    const glm::vec3 velocity = (position - _lastPosition) / dt;
    _lastPosition = position;
    // Leaning back against the motion: moving +z tips the top towards -z (about +x, negative).
    glm::vec2 target(-velocity.z, velocity.x);
    // At the default settings a speed of 5 gives 6 degrees; a speed of 10 gives 12, scaled down to
    // 7 in the same direction.
    target *= tiltPerSpeed;
    const float length = glm::length(target);
    if (length > maxTilt) {
        target *= maxTilt / length;
    }
    const glm::vec2 acceleration = (target - _tilt) * stiffness - _tiltSpeed * damping;
    // The tilt uses the speed just updated, which keeps the spring steadier than using the old
    // one.
    _tiltSpeed += acceleration * dt;
    _tilt += _tiltSpeed * dt;
    // The tilt is about world axes; turn it into the parent's frame.
    const platform::SceneObject* parent = GetObject().Parent();
    const glm::quat parentRotation =
        parent != nullptr ? parent->GetTransform().Rotation() : glm::quat(1, 0, 0, 0);
    const glm::quat world = glm::angleAxis(glm::radians(_tilt.x), glm::vec3(1, 0, 0)) *
                            glm::angleAxis(glm::radians(_tilt.y), glm::vec3(0, 0, 1));
    // The parent's rotation cancels its inverse, leaving the world tilt applied after the parent's
    // rotation and the rest pose.
    GetTransform().SetLocalRotation(glm::inverse(parentRotation) * world * parentRotation * _rest);
}

}  // namespace Modules::ArcadeIdleMechanic
