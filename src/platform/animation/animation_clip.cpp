#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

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
    // Written so that NaN takes the first branch: past it, the time lies strictly between the
    // first and the last key, and the search below finds a key on either side.
    if (!(time > keys.front().time)) {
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

std::optional<reflect::FieldProblem> AnimationClip::CheckRead() const {
    if (duration < 0.0f || (duration > 0.0f && (duration < kMinLength || duration > kMaxLength))) {
        return reflect::FieldProblem{
            "/duration", fmt::format("expected 0 (up to the latest key or event) or {} to {} "
                                     "seconds, got {}",
                                     kMinLength, kMaxLength, duration)};
    }
    const float length = Length();
    if (duration == 0.0f && length > 0.0f && (length < kMinLength || length > kMaxLength)) {
        return reflect::FieldProblem{
            "/duration", fmt::format("the clip's latest key or event is at {} s; a clip lasts {} "
                                     "to {} seconds",
                                     length, kMinLength, kMaxLength)};
    }
    return std::nullopt;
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
    if (!(length > 0.0f) || std::isnan(playbackTime)) {
        return 0.0f;
    }
    if (loop) {
        // fmod of an infinity is not a number: an endless time is at the clip's start.
        return std::isfinite(playbackTime) ? std::fmod(std::max(playbackTime, 0.0f), length) : 0.0f;
    }
    return std::clamp(playbackTime, 0.0f, length);
}

std::vector<const ClipEvent*> AnimationClip::EventsCrossed(float from, float to,
                                                           bool includeFrom) const {
    const float length = Length();
    std::vector<std::pair<double, const ClipEvent*>> crossed;
    if (std::isnan(from) || std::isnan(to) || to < from) {
        return {};
    }
    if (!loop || !(length > 0.0f)) {
        from = std::clamp(from, 0.0f, std::max(length, 0.0f));
        to = std::clamp(to, 0.0f, std::max(length, 0.0f));
        for (const ClipEvent& event : events) {
            if (InRange(event.time, from, to, includeFrom)) {
                crossed.emplace_back(event.time, &event);
            }
        }
    } else if (std::isfinite(to)) {
        // Each pass through the clip is one lap; an event happens once per lap. A step longer
        // than a lap keeps only its last lap, so a frame fires each event at most once however
        // fast the clip plays. In double, so that the lap's start is exact enough.
        double start = std::max(static_cast<double>(from), 0.0);
        const double end = to;
        const double lapLength = length;
        if (end - start >= lapLength) {
            start = end - lapLength;
            includeFrom = false;
        }
        const double firstLap = std::floor(start / lapLength);
        // At most two laps: the one the step starts in and the one it ends in.
        for (int lap = 0; lap < 2 && firstLap + lap <= std::floor(end / lapLength); ++lap) {
            const double lapStart = (firstLap + lap) * lapLength;
            for (const ClipEvent& event : events) {
                const double at = lapStart + event.time;
                const bool inStep = (at > start || (includeFrom && at == start)) && at <= end;
                if (event.time >= 0.0f && event.time <= length && inStep) {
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
