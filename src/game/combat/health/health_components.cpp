/*
 * Stores a clamped health value and mirrors it on an optional slider. Construction and later
 * changes both pass through SetCurrentValue, which stores the value before calling UpdateBar,
 * because the bar's visibility is decided from the stored value.
 */
#include "game/combat/health/health_components.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace Modules::MV::Health {

// A negative, infinite or NaN maximum becomes 0, which keeps the bounds given to std::clamp in
// order.
Health::Health(float maxValue, platform::Ref<platform::Slider> slider, bool hideIfEmpty,
               bool hideIfFull)
    : MaxValue(std::isfinite(maxValue) ? std::max(0.0f, maxValue) : 0.0f),
      _sliderBar(std::move(slider)),
      _hideIfEmpty(hideIfEmpty),
      _hideIfFull(hideIfFull) {
    SetCurrentValue(MaxValue);
}

void Health::SetCurrentValue(float value) {
    // A value that is not a number is no health at all; an infinite one is the extreme it points
    // to.
    const float requested = std::isnan(value) ? 0.0f : value;
    _value = std::clamp(requested, 0.0f, MaxValue);
    UpdateBar(requested);
}

bool Health::IsFull() const {
    // Nothing positive is smaller than denorm_min, so this is a test for exact equality. It can
    // succeed because clamping stores MaxValue itself on reaching or passing it.
    return std::abs(MaxValue - _value) < std::numeric_limits<float>::denorm_min();
}

void Health::UpdateBar(float requested) {
    platform::Slider* bar = _sliderBar.Get();
    if (bar == nullptr) {
        return;
    }
    const bool hidden = (_hideIfEmpty && _value <= 0.0f) || (_hideIfFull && IsFull());
    bar->GetObject().SetActive(!hidden);
    // With a maximum of 120, a request of 30 gives 0.25 and one of 150 gives 1. A zero maximum
    // shows an empty bar instead of dividing by zero.
    const float share = MaxValue > 0.0f ? std::clamp(requested / MaxValue, 0.0f, 1.0f) : 0.0f;
    // The previous animation must end first, or two tweens would write to the same slider.
    _barTween.Kill();
    if (platform::Tweens::Current() == nullptr) {
        bar->SetValue(share);
        return;
    }
    _barTween = platform::Tween::Value(bar->value, share, ANIMATION_DURATION, [bar](float shown) {
                    bar->SetValue(shown);
                }).SetTarget(bar);
}

}  // namespace Modules::MV::Health
