#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Missing numbers read 0, except a colour's alpha, which reads 1.
glm::vec4 ToVec4(const std::vector<float>& numbers, TrackProperty property) {
    glm::vec4 out(0.0f, 0.0f, 0.0f, property == TrackProperty::Colour ? 1.0f : 0.0f);
    for (size_t i = 0; i < numbers.size() && i < 4; ++i) {
        out[static_cast<int>(i)] = numbers[i];
    }
    return out;
}

bool InRange(float time, float from, float to, bool includeFrom) {
    return (time > from || (includeFrom && time == from)) && time <= to;
}

}  // namespace

glm::vec4 ClipTrack::Sample(float time) const {
    if (time <= keys.front().time) {
        return ToVec4(keys.front().value, property);
    }
    if (time >= keys.back().time) {
        return ToVec4(keys.back().value, property);
    }
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const TrackKey& key) { return t < key.time; });
    const TrackKey& from = *(next - 1);
    if (property == TrackProperty::Active) {
        return ToVec4(from.value, property);
    }
    const float span = next->time - from.time;
    const float s = span > 0.0f ? (time - from.time) / span : 1.0f;
    return glm::mix(ToVec4(from.value, property), ToVec4(next->value, property), s);
}

std::pair<size_t, size_t> ValueCount(TrackProperty property) {
    switch (property) {
        case TrackProperty::Position:
        case TrackProperty::Rotation:
        case TrackProperty::Scale:
            return {3, 3};
        case TrackProperty::Colour:
            return {3, 4};
        default:
            return {1, 1};
    }
}

float AnimationClip::Length() const {
    if (duration > 0.0f) {
        return duration;
    }
    float latest = 0.0f;
    for (const ClipTrack& track : tracks) {
        for (const TrackKey& key : track.keys) {
            latest = std::max(latest, key.time);
        }
    }
    for (const ClipEvent& event : events) {
        latest = std::max(latest, event.time);
    }
    return latest;
}

float AnimationClip::ClipTime(float playbackTime) const {
    const float length = Length();
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (loop) {
        return std::fmod(std::max(playbackTime, 0.0f), length);
    }
    return std::clamp(playbackTime, 0.0f, length);
}

std::vector<const ClipEvent*> AnimationClip::EventsCrossed(float from, float to,
                                                           bool includeFrom) const {
    const float length = Length();
    std::vector<std::pair<float, const ClipEvent*>> crossed;
    if (!loop || length <= 0.0f) {
        from = std::clamp(from, 0.0f, length);
        to = std::clamp(to, 0.0f, length);
        for (const ClipEvent& event : events) {
            if (InRange(event.time, from, to, includeFrom)) {
                crossed.emplace_back(event.time, &event);
            }
        }
    } else {
        // Each pass through the clip is one lap; an event happens once per lap.
        for (float lap = std::floor(from / length); lap <= std::floor(to / length); ++lap) {
            for (const ClipEvent& event : events) {
                const float at = lap * length + event.time;
                if (event.time >= 0.0f && event.time <= length &&
                    InRange(at, from, to, includeFrom)) {
                    crossed.emplace_back(at, &event);
                }
            }
        }
    }
    std::stable_sort(crossed.begin(), crossed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const ClipEvent*> ordered;
    for (const auto& [at, event] : crossed) {
        ordered.push_back(event);
    }
    return ordered;
}

}  // namespace platform
