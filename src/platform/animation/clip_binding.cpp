/*
 * Ties a clip's tracks to the objects and components below a root, so that later sampling needs no
 * lookup. The constructor reports and drops each track it cannot bind and keeps the others. Apply
 * then writes values straight to their targets, while Sample and Capture fill an AnimationPose for
 * blending.
 */
#include "platform/animation/clip_binding.h"

#include <algorithm>

#include "platform/core/animatable.h"
#include "platform/core/math.h"

namespace platform {
namespace {

bool TakenByComponent(TrackProperty property) {
    return property == TrackProperty::Colour || property == TrackProperty::Alpha ||
           property == TrackProperty::Fill;
}

std::string Describe(const ClipTrack& track, size_t index) {
    const char* property = reflect::EnumName(track.property);
    // EnumName can give null for a property, and adding a null pointer to a string is undefined.
    return "track " + std::to_string(index) + " (\"" + track.path + "\", " +
           (property != nullptr ? property : "?") + ")";
}

}  // namespace

ClipBinding::ClipBinding(const AnimationClip& clip, SceneObject& root, const Report& report) {
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const ClipTrack& track = clip.tracks[i];
        // Keys are checked before the object is looked up, so a track with both faults reports
        // only its keys.
        if (std::string problem = CheckKeys(track); !problem.empty()) {
            report(Describe(track, i) + ": " + problem);
            continue;
        }
        SceneObject* object = root.Find(track.path);
        if (object == nullptr) {
            report(Describe(track, i) + ": no object at this path");
            continue;
        }
        // The binding keeps the track's address, so the clip must outlive it and its tracks must
        // not move. The component stays null for properties that the object itself takes.
        Bound bound{&track, PoseTarget{Ref<SceneObject>(object), nullptr, track.property}};
        if (TakenByComponent(track.property)) {
            bound.target.component = FindTaker(*object, track.property);
            if (!bound.target.component) {
                report(Describe(track, i) + ": the object has no component taking this property");
                continue;
            }
        }
        _bound.push_back(std::move(bound));
    }
}

std::string ClipBinding::CheckKeys(const ClipTrack& track) {
    if (track.keys.empty()) {
        return "no keys";
    }
    auto byTime = [](const TrackKey& a, const TrackKey& b) { return a.time < b.time; };
    // Keys that share a time pass, since only a key earlier than the one before it breaks the
    // order.
    if (!std::is_sorted(track.keys.begin(), track.keys.end(), byTime)) {
        return "keys are not in time order";
    }
    auto [least, most] = ValueCount(track.property);
    for (size_t k = 0; k < track.keys.size(); ++k) {
        size_t count = track.keys[k].value.size();
        // Both limits are inclusive. If they were 3 and 4, a key with five numbers would give
        // "expected 3 or 4".
        if (count < least || count > most) {
            return "key " + std::to_string(k) + " has " + std::to_string(count) +
                   " numbers, expected " + std::to_string(least) +
                   (least == most ? "" : " or " + std::to_string(most));
        }
    }
    return "";
}

// The first suitable component in the object's order wins, so a second one of the same kind is not
// animated by this track. Destroyed components still in the list are passed over.
SceneComponent* ClipBinding::FindTaker(const SceneObject& object, TrackProperty property) {
    for (const auto& component : object.Components()) {
        SceneComponent* candidate = component.get();
        bool takes =
            (property == TrackProperty::Colour &&
             ComponentCast<IColorTarget>(candidate) != nullptr) ||
            (property == TrackProperty::Alpha &&
             ComponentCast<IAlphaTarget>(candidate) != nullptr) ||
            (property == TrackProperty::Fill && ComponentCast<IFillTarget>(candidate) != nullptr);
        if (takes && !candidate->IsDestroyed()) {
            return candidate;
        }
    }
    return nullptr;
}

void ClipBinding::Apply(float clipTime) const {
    for (const Bound& bound : _bound) {
        bound.target.Write(PoseValue(*bound.track, clipTime));
    }
}

// Nothing in the scene changes here, which lets a blend sample two bindings before it writes.
void ClipBinding::Sample(float clipTime, AnimationPose& pose) const {
    for (const Bound& bound : _bound) {
        pose.Set(bound.target, PoseValue(*bound.track, clipTime));
    }
}

void ClipBinding::Capture(AnimationPose& pose) const {
    for (const Bound& bound : _bound) {
        pose.Capture(bound.target);
    }
}

// Rotation keys hold Euler angles, but poses carry a quaternion packed as x, y, z, w. The track is
// sampled first, so interpolation between keys works on the angles and the conversion follows.
glm::vec4 ClipBinding::PoseValue(const ClipTrack& track, float clipTime) {
    const glm::vec4 value = track.Sample(clipTime);
    if (track.property == TrackProperty::Rotation) {
        const glm::quat rotation = QuatFromEuler(glm::vec3(value));
        return glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w);
    }
    return value;
}

}  // namespace platform
