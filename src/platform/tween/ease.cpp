/*
 * Maps linear progress to eased progress with one closed formula per curve. ApplyEase is the entry
 * point: it clamps the input, returns both ends exactly and hands the longer curves to the helpers
 * above it. The helpers therefore get only values strictly between 0 and 1, and some of them are
 * slightly off at the ends themselves.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // overshoot of the Back eases (about 10 %)
// InOutBack halves the height of each of its two parts, so it needs this stronger pull to still
// overshoot by about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness; each later branch shifts t to its own lowest point and adds
// that point's height. For t = 0.5 the second branch gives 7.5625 * 0.0455² + 0.75, about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// At t = 0 this gives about -0.0005 instead of 0, which is why ApplyEase answers the ends itself.
float InElastic(float t) {
    constexpr float c = 2.0f * kPi / 3.0f;
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
}

float OutElastic(float t) {
    constexpr float c = 2.0f * kPi / 3.0f;
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
}

float InOutElastic(float t) {
    constexpr float c = 2.0f * kPi / 4.5f;
    const float wave = std::sin((20.0f * t - 11.125f) * c);
    if (t < 0.5f) {
        return -std::exp2(20.0f * t - 10.0f) * wave / 2.0f;
    }
    return std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

// The halves meet at 0.5. At t = 0.25, u is 0.5 and the result about -0.1, the dip below the
// start.
float InOutBack(float t) {
    constexpr float c = kBackInOut;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) / 2.0f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
}

// With power 3, t = 0.25 gives 4 * 0.0156 = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOutPower(float t, float power) {
    if (t < 0.5f) {
        return std::pow(2.0f, power - 1.0f) * std::pow(t, power);
    }
    return 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The exact ends, so no formula's rounding leaves a tween short of its target.
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    // Remaining progress: an Out ease is its In ease mirrored, 1 - In(1 - t).
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(kPi * t)) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return InOutPower(t, 2.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return InOutPower(t, 3.0f);
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.0f - ((kBack + 1.0f) * u * u * u - kBack * u * u);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InBounce:
            return 1.0f - OutBounce(u);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
    }
    return t;
}

}  // namespace platform
