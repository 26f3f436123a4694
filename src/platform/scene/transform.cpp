/*
 * Stores a pose relative to the parent and derives the world pose from it on demand. Setters for
 * world values convert into the parent's space and end in the local setters, which mark the
 * subtree dirty. World getters go through Recompute, which first brings the parents up to date.
 * The rule that ties this together is that descendants of a dirty transform are dirty too.
 */
#include "platform/scene/transform.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/math.h"
#include "platform/scene/scene_object.h"

namespace platform {

Transform* Transform::Parent() const {
    SceneObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Normalised so that rounding errors from repeated products do not build up and distort the
    // matrix.
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(_localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::Position() const {
    // The fourth column of the matrix holds the translation.
    return glm::vec3(LocalToWorld()[3]);
}

glm::quat Transform::Rotation() const {
    Recompute();
    return _worldRotation;
}

glm::vec3 Transform::LossyScale() const {
    Recompute();
    return _lossyScale;
}

void Transform::SetPosition(const glm::vec3& position) {
    Transform* parent = Parent();
    // The inverse undoes the parent's scale as well: under an unrotated parent at x = 10 with
    // scale 2, world x = 14 becomes local 2.
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    Transform* parent = Parent();
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

glm::vec3 Transform::Forward() const {
    return Rotation() * kForward;
}
glm::vec3 Transform::Right() const {
    return Rotation() * kRight;
}
glm::vec3 Transform::Up() const {
    return Rotation() * kUp;
}

void Transform::SetForward(const glm::vec3& direction) {
    // LookAt subtracts the position again. It builds the rotation anew from its default up vector,
    // so any present roll is lost.
    LookAt(Position() + direction);
}

void Transform::SetRight(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    // The turn from the present right axis is applied on the left, in world space, so the result
    // depends on the present rotation, unlike SetForward.
    SetRotation(FromToRotation(Right(), glm::normalize(direction)) * Rotation());
}

void Transform::SetUp(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    SetRotation(FromToRotation(Up(), glm::normalize(direction)) * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - Position();
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    direction = glm::normalize(direction);
    glm::vec3 up = worldUp;
    // When looking almost along `up`, the cross product below nearly vanishes and cannot be
    // normalised. Another axis, not parallel to the direction, takes its place.
    if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) {
        up = glm::abs(direction.z) < 0.9f ? kForward : kRight;
    }
    // Basis with +z forward, +y up, +x right (right = up x forward in this convention).
    glm::vec3 right = glm::normalize(glm::cross(up, direction));
    // Already of unit length, because both inputs are unit vectors at right angles.
    glm::vec3 trueUp = glm::cross(direction, right);
    glm::mat3 basis(right, trueUp, direction);
    SetRotation(glm::quat_cast(basis));
}

const glm::mat4& Transform::LocalToWorld() const {
    Recompute();
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocal() const {
    // Inverted again on each call; keep the result when converting many points.
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    // A w of 1 makes the translation count.
    return glm::vec3(LocalToWorld() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    // Just the rotation applies, so position and scale have no effect and the length is kept.
    return Rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

void Transform::MarkDirty() {
    if (_dirty) {
        return;  // descendants were marked when this one was
    }
    _dirty = true;
    for (const auto& child : _owner.Children()) {
        child->GetTransform().MarkDirty();
    }
}

void Transform::ForceDirty() {
    // Unlike MarkDirty this does not stop at a dirty transform, so a subtree that changed parents
    // is marked throughout, whatever its flags were.
    _dirty = true;
    for (const auto& child : _owner.Children()) {
        child->GetTransform().ForceDirty();
    }
}

void Transform::Recompute() const {
    if (!_dirty) {
        return;
    }
    // Applied right to left: scale, rotation, translation. Without rotation, x = 1 with scale 2
    // and position 5 gives 7.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                      glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
    if (const Transform* parent = Parent()) {
        // The parent's getters recompute it first if needed, so the work climbs to the nearest
        // clean ancestor.
        _localToWorld = parent->LocalToWorld() * local;
        _worldRotation = glm::normalize(parent->Rotation() * _localRotation);
        // A product per axis is inexact when a rotated child sits under an unevenly scaled parent,
        // as three factors cannot express shear.
        _lossyScale = parent->LossyScale() * _localScale;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _dirty = false;
}

}  // namespace platform
