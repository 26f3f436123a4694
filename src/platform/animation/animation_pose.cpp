/*
 * Reads, mixes and writes animated properties as plain vec4 values, so that one blend can handle
 * every kind of property. A pose is a flat list of targets with their values; Set and Capture
 * search it first, so a target gets one entry. Blend pairs the entries of two poses and mixes
 * them, and Apply writes the result to the scene. Rotations are stored as quaternions in x, y, z,
 * w order and turned into glm quaternions only to mix or write them.
 */
#include "platform/animation/animation_pose.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/animatable.h"

namespace platform {
namespace {

// The glm constructor takes w first, whereas the vec4 keeps it last.
glm::quat ToQuat(const glm::vec4& value) {
    return glm::quat(value.w, value.x, value.y, value.z);
}

glm::vec4 FromQuat(const glm::quat& rotation) {
    return glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w);
}

glm::vec4 Mix(TrackProperty property, const glm::vec4& from, const glm::vec4& to, float weight) {
    switch (property) {
        case TrackProperty::Rotation:
            // Normalised because rounding can leave the mixed quaternion slightly off unit length,
            // and a rotation needs length 1.
            return FromQuat(glm::normalize(glm::slerp(ToQuat(from), ToQuat(to), weight)));
        case TrackProperty::Active:
            return weight < 0.5f ? from : to;
        default:
            return glm::mix(from, to, weight);
    }
}

}  // namespace

// The component is not compared: two targets for the colour of one object count as the same,
// whichever component they name.
bool PoseTarget::SameAs(const PoseTarget& other) const {
    return property == other.property && object.Get() == other.object.Get();
}

// Reads zeros when the object is gone, and also when a colour, alpha or fill has no component that
// implements the matching interface.
glm::vec4 PoseTarget::Read() const {
    const SceneObject* target = object.Get();
    if (target == nullptr) {
        return glm::vec4(0.0f);
    }
    const Transform& transform = target->GetTransform();
    SceneComponent* taker = component.Get();
    switch (property) {
        case TrackProperty::Position:
            return glm::vec4(transform.LocalPosition(), 0.0f);
        case TrackProperty::Rotation:
            return FromQuat(transform.LocalRotation());
        case TrackProperty::Scale:
            return glm::vec4(transform.LocalScale(), 0.0f);
        case TrackProperty::Active:
            return glm::vec4(target->ActiveSelf() ? 1.0f : 0.0f);
        case TrackProperty::Colour:
            if (auto* colour = ComponentCast<IColorTarget>(taker)) {
                const Color c = colour->GetColor();
                return glm::vec4(c.r, c.g, c.b, c.a);
            }
            break;
        case TrackProperty::Alpha:
            if (auto* alpha = ComponentCast<IAlphaTarget>(taker)) {
                return glm::vec4(alpha->GetAlpha());
            }
            break;
        case TrackProperty::Fill:
            if (auto* fill = ComponentCast<IFillTarget>(taker)) {
                return glm::vec4(fill->GetFill());
            }
            break;
    }
    return glm::vec4(0.0f);
}

// Expects the value in the form Read returns: a rotation must already be a quaternion here, not
// the Euler degrees a clip's track holds.
void PoseTarget::Write(const glm::vec4& value) const {
    SceneObject* target = object.Get();
    if (target == nullptr) {
        return;
    }
    Transform& transform = target->GetTransform();
    SceneComponent* taker = component.Get();
    switch (property) {
        case TrackProperty::Position:
            transform.SetLocalPosition(glm::vec3(value));
            break;
        case TrackProperty::Rotation:
            transform.SetLocalRotation(ToQuat(value));
            break;
        case TrackProperty::Scale:
            transform.SetLocalScale(glm::vec3(value));
            break;
        case TrackProperty::Active:
            // Any number but 0 switches the object on, so 0.5 does too.
            target->SetActive(value.x != 0.0f);
            break;
        case TrackProperty::Colour:
            if (auto* colour = ComponentCast<IColorTarget>(taker)) {
                colour->SetColor(Color{value.x, value.y, value.z, value.w});
            }
            break;
        case TrackProperty::Alpha:
            if (auto* alpha = ComponentCast<IAlphaTarget>(taker)) {
                alpha->SetAlpha(value.x);
            }
            break;
        case TrackProperty::Fill:
            if (auto* fill = ComponentCast<IFillTarget>(taker)) {
                fill->SetFill(value.x);
            }
            break;
    }
}

void AnimationPose::Set(const PoseTarget& target, const glm::vec4& value) {
    for (Entry& entry : _entries) {
        if (entry.target.SameAs(target)) {
            entry.value = value;
            return;
        }
    }
    _entries.push_back({target, value});
}

// The property is read only for a new target, so a second Capture keeps the first value even if
// the scene has changed since.
void AnimationPose::Capture(const PoseTarget& target) {
    if (Find(target) == nullptr) {
        _entries.push_back({target, target.Read()});
    }
}

// The pointer leads into the entry vector: a Set or Capture that adds a target may invalidate it.
const glm::vec4* AnimationPose::Find(const PoseTarget& target) const {
    for (const Entry& entry : _entries) {
        if (entry.target.SameAs(target)) {
            return &entry.value;
        }
    }
    return nullptr;
}

void AnimationPose::Apply() const {
    for (const Entry& entry : _entries) {
        entry.target.Write(entry.value);
    }
}

// The result has the targets of `to` in their order; a target held only by `from` drops out and is
// not written by Apply. A position x of 2 in `from` and 6 in `to` at weight 0.25 gives 3. The
// weight is not clamped here.
AnimationPose AnimationPose::Blend(const AnimationPose& from, const AnimationPose& to,
                                   float weight) {
    AnimationPose blended;
    blended._entries.reserve(to._entries.size());
    for (const Entry& entry : to._entries) {
        const glm::vec4* start = from.Find(entry.target);
        const glm::vec4 value = start != nullptr
                                    ? Mix(entry.target.property, *start, entry.value, weight)
                                    : entry.value;
        blended._entries.push_back({entry.target, value});
    }
    return blended;
}

}  // namespace platform
