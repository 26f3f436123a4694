/*
 * Eases the engine's time scale for aiming. TimeDown and TimeNormal pick a target scale and a
 * duration, and TweenTo carries them out. The flag _timeScaled changes at the call, not when the
 * easing ends.
 */
#include "game/combat/attack_areas/slow_motion.h"

#include <algorithm>

#include "platform/app/runtime.h"
#include "platform/app/time.h"
#include "platform/settings/comfort_settings.h"

namespace Modules::MV::Shooting::AttackAreas {
namespace {

// With reduced motion the aim slows the game only to this scale, and eases in half the time.
constexpr float kReducedMotionScale = 0.5f;

}  // namespace

void SlowMotion::TimeDown(const SlowMotionConfig& config) {
    if (_timeScaled) {
        return;
    }
    _timeScaled = true;
    // With a config of 0.1 over 0.4 s this gives 0.5 over 0.2 s; a config scale above 0.5 is kept,
    // since max takes the milder one.
    if (platform::ComfortSettings::Current().reducedMotion) {
        TweenTo(std::max(config.TimeScaleMinValue, kReducedMotionScale),
                config.TimeScaleDurationOn * 0.5f);
        return;
    }
    TweenTo(config.TimeScaleMinValue, config.TimeScaleDurationOn);
}

void SlowMotion::TimeNormal(const SlowMotionConfig& config) {
    // Cleared before the easing ends, so a new aim can slow time again from a half-restored scale.
    _timeScaled = false;
    TweenTo(1.0f, config.TimeScaleDurationOff);
}

SlowMotion& SlowMotion::Current() {
    return platform::Runtime::Current().RunState<SlowMotion>();
}

void SlowMotion::TweenTo(float scale, float duration) {
    // Two running tweens would both write the time scale, so the old one goes first, also when the
    // new scale is set at once.
    _tween.Kill();
    const float from = platform::Time::TimeScale();
    if (duration <= 0.0f) {
        platform::Time::SetTimeScale(scale);
        return;
    }
    _tween = platform::Tween::Value(from, scale, duration,
                                    [](float value) { platform::Time::SetTimeScale(value); })
                 .SetEase(platform::Ease::InOutSine)
                 .SetRealtime();
}

}  // namespace Modules::MV::Shooting::AttackAreas
