#pragma once

#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

namespace Modules::MV::Health {

// A unit's health, always within 0 and MaxValue, with an optional bar. Damage and healing go
// through SetCurrentValue, which also shows or hides the bar and tweens it to the new share.
struct Health {
    static constexpr float ANIMATION_DURATION = 0.2f;

    float MaxValue = 0.0f;
    platform::Ref<platform::Slider> _sliderBar;
    bool _hideIfEmpty = false;
    bool _hideIfFull = false;

    Health() = default;
    // Starts full; the bar is updated once (and hidden when full with _hideIfFull).
    Health(float maxValue, platform::Ref<platform::Slider> slider, bool hideIfEmpty,
           bool hideIfFull);

    float CurrentValue() const { return _value; }
    void SetCurrentValue(float value);
    bool IsFull() const;

    template <class V>
    void Fields(V& v) {
        v.State("MaxValue", MaxValue);
        v.State("_value", _value);
        v.State("_hideIfEmpty", _hideIfEmpty);
        v.State("_hideIfFull", _hideIfFull);
    }

private:
    void UpdateBar(float requested);

    float _value = 0.0f;
    platform::Tween _barTween;
};

// Regeneration is pending; it starts once HealthRestoringTime has run below 0.
struct HealthRestoring {
    float HealthRestoringTime = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("HealthRestoringTime", HealthRestoringTime);
    }
};

// The unit is dead.
struct IsDead {};

// A scene component that knows a unit's maximum health (the unit templates of the player,
// assistants and enemies).
class IMaxHealthSource {
public:
    virtual ~IMaxHealthSource() = default;
    virtual float MaxHealth() const = 0;
};

}  // namespace Modules::MV::Health
