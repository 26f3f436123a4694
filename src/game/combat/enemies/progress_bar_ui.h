#pragma once

#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

namespace Modules::MV::Enemies {

// One group's bar of the wave counter: a slider over the kill range of its group.
class ProgressBarUI final : public platform::SceneComponent {
public:
    platform::Ref<platform::Slider> _progressBar;
    int maxValue = 0;

    template <class V>
    void Fields(V& v) {
        v("_progressBar", _progressBar);
        v.State("maxValue", maxValue);
        v.State("_currentValue", _currentValue);
    }

    // Spans the kills from `minValue` to `totalCount`, shows the start of the range and
    // activates the bar.
    void Construct(int totalCount, int minValue);
    // Moves the bar to `value` kills (the slider keeps it within the range).
    void SetValue(int value);

    // The slider's value, truncated.
    int GetValue() const;
    // The slider stands at its maximum.
    bool IsFull() const;

private:
    static constexpr float kValueTweenTime = 0.35f;

    int _currentValue = 0;
    platform::Tween _tween;
};

}  // namespace Modules::MV::Enemies
