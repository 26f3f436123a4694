#include "game/combat/attack_areas/slow_motion.h"

#include "platform/app/runtime.h"
#include "platform/app/time.h"

namespace Modules::MV::Shooting::AttackAreas {

void SlowMotion::TimeDown(const SlowMotionConfig& config) {
    if (_timeScaled) {
        return;
    }
    _timeScaled = true;
    TweenTo(config.TimeScaleMinValue, config.TimeScaleDurationOn);
}

void SlowMotion::TimeNormal(const SlowMotionConfig& config) {
    _timeScaled = false;
    TweenTo(1.0f, config.TimeScaleDurationOff);
}

SlowMotion& SlowMotion::Current() {
    return platform::Runtime::Current().RunState<SlowMotion>();
}

void SlowMotion::TweenTo(float scale, float duration) {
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
