/*
 * Evaluates a keyed curve: the end values hold outside the keys, and a cubic blends the two keys
 * around a time between them.
 */
#include "platform/animation/animation_curve.h"

#include <algorithm>

namespace platform {
namespace {

float Hermite(const CurveKey& from, const CurveKey& to, float time) {
    const float span = to.time - from.time;
    if (span <= 0.0f) {
        return to.value;
    }
    // Tangents are per second, so span scales them to the segment. Keys (0, 0) with outTangent 2
    // and (1, 1) with inTangent 0 give 0.25 + 0.5 = 0.75 at time 0.5.
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * span * from.outTangent +
           (-2 * s3 + 3 * s2) * to.value + (s3 - s2) * span * to.inTangent;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const CurveKey& key) { return t < key.time; });
    return Hermite(*(next - 1), *next, time);
}

}  // namespace platform
