#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace platform {

// What a track drives on its target object. Vectors are local to the parent; rotation is Euler
// degrees; colour, alpha and fill go to the first component of the target implementing
// IColorTarget, IAlphaTarget or IFillTarget.
enum class TrackProperty { Position, Rotation, Scale, Active, Colour, Alpha, Fill };

// One key of a track. `value` is always a list of numbers: [x, y, z] for position, rotation and
// scale, [r, g, b] or [r, g, b, a] for colour, [v] for alpha and fill, and [1] or [0] for
// active.
struct TrackKey {
    float time = 0.0f;
    std::vector<float> value;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
    }
};

// Keys for one property of one object, by a path from the animated object ("" or "." is the
// object itself, "Child/Sub" a descendant). Values are interpolated linearly, per number,
// between keys; active steps (the latest key at or before the time wins).
struct ClipTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<TrackKey> keys;

    template <class V>
    void Fields(V& v) {
        v("path", path);
        v("property", property);
        v("keys", keys);
    }

    // The value at `time` in the first numbers; the rest read 0 (a colour's alpha 1). Needs
    // keys in time order. A time that is not a number reads the first key, infinities the
    // first or the last.
    glm::vec4 Sample(float time) const;
};

// Numbers a key of this property holds, at least and at most.
std::pair<size_t, size_t> ValueCount(TrackProperty property);

// A named call to the animated object's IAnimationEventReceiver components.
struct ClipEvent {
    float time = 0.0f;
    std::string function;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("function", function);
    }
};

// A config asset ("AnimationClip"): tracks and events over `duration` seconds (0: up to the
// latest key or event). Looping clips wrap; others hold their last frame. A clip that lasts at
// all lasts kMinLength to kMaxLength seconds; other lengths are refused when the clip is read.
class AnimationClip : public Object {
public:
    static constexpr float kMinLength = 0.001f;
    static constexpr float kMaxLength = 86400.0f;

    float duration = 0.0f;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("loop", loop);
        v("tracks", tracks);
        v("events", events);
    }
    std::optional<reflect::FieldProblem> CheckRead() const;

    float Length() const;
    // The clip time of a playback time that counts up from 0 across loops; always a finite
    // time within the clip, whatever `playbackTime` is.
    float ClipTime(float playbackTime) const;
    // Events whose playback time lies in (from, to], or [from, to] with `includeFrom`, in time
    // order, also across loop wraps. A looping clip fires each event at most once per call:
    // a step longer than the clip covers its last lap only.
    std::vector<const ClipEvent*> EventsCrossed(float from, float to, bool includeFrom) const;
};

}  // namespace platform

template <>
struct platform::reflect::EnumEntries<platform::TrackProperty> {
    static constexpr std::pair<platform::TrackProperty, const char*> entries[] = {
        {platform::TrackProperty::Position, "position"},
        {platform::TrackProperty::Rotation, "rotation"},
        {platform::TrackProperty::Scale, "scale"},
        {platform::TrackProperty::Active, "active"},
        {platform::TrackProperty::Colour, "colour"},
        {platform::TrackProperty::Colour, "color"},
        {platform::TrackProperty::Alpha, "alpha"},
        {platform::TrackProperty::Fill, "fill"}};
};
