/*
 * Works out the world-space size and axis-aligned bounds of sphere, box and capsule colliders from
 * their settings and their object's transform. The scaled sizes serve both the bounds here and the
 * fixtures that PhysicsWorld builds. Colliders join the current physics world when enabled, and
 * only one that joined asks to be removed when disabled.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

float MaxAbs(const glm::vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Bounds of a box of half size `half` turned by `rotation` around `center`.
Bounds RotatedBox(const glm::vec3& center, const glm::vec3& half, const glm::quat& rotation) {
    glm::mat3 r = glm::mat3_cast(rotation);
    glm::vec3 extents{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        // Each turned axis adds its reach along x, y and z, so half sizes (2, 1, 1) turned 90
        // degrees about y give (1, 1, 2).
        extents += glm::abs(r[axis]) * half[axis];
    }
    return Bounds{center, extents};
}

}  // namespace

glm::vec3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->AddCollider(*this);
        _registered = true;
    }
}

void Collider::OnDisable() {
    if (_registered) {
        if (PhysicsWorld* world = PhysicsWorld::Current()) {
            world->RemoveCollider(*this);
        }
        _registered = false;
    }
}

float SphereCollider::ScaledRadius() const {
    // The floor keeps the radius above zero when the scale is zero.
    return std::max(radius * MaxAbs(GetTransform().LossyScale()), 0.00001f);
}

Bounds SphereCollider::GetBounds() const {
    return Bounds{WorldCenter(), glm::vec3(ScaledRadius())};
}

glm::vec3 BoxCollider::ScaledSize() const {
    return glm::abs(size * GetTransform().LossyScale());
}

Bounds BoxCollider::GetBounds() const {
    return RotatedBox(WorldCenter(), ScaledSize() * 0.5f, GetTransform().Rotation());
}

float CapsuleCollider::ScaledRadius() const {
    glm::vec3 scale = glm::abs(GetTransform().LossyScale());
    int axis = std::clamp(direction, 0, 2);
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Only the two axes across the capsule widen it: upright with scale (2, 5, 3), the radius
        // grows threefold.
        if (i != axis) {
            largest = std::max(largest, scale[i]);
        }
    }
    return radius * largest;
}

float CapsuleCollider::ScaledHeight() const {
    int axis = std::clamp(direction, 0, 2);
    // Never shorter than its own diameter, so at the least it is a sphere.
    return std::max(height * std::abs(GetTransform().LossyScale()[axis]), 2.0f * ScaledRadius());
}

Bounds CapsuleCollider::GetBounds() const {
    int axis = std::clamp(direction, 0, 2);
    float r = ScaledRadius();
    glm::vec3 half(r);
    half[axis] = ScaledHeight() * 0.5f;
    return RotatedBox(WorldCenter(), half, GetTransform().Rotation());
}

}  // namespace platform
