/*
 * Drives a slider from whole kill counts. Construct sets the range and must come before SetValue,
 * which moves the slider and starts a tween, while GetValue and IsFull read the slider itself and
 * not the last count asked for.
 */
#include "game/combat/enemies/progress_bar_ui.h"

#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace Modules::MV::Enemies {

void ProgressBarUI::Construct(int totalCount, int minValue) {
    maxValue = totalCount;
    _currentValue = 0;
    // A tween left from earlier use would go on writing its old value into the new range.
    _tween.Kill();
    if (platform::Slider* slider = _progressBar.Get()) {
        slider->maxValue = static_cast<float>(totalCount);
        slider->minValue = static_cast<float>(minValue);
        // Set after the limits, so 0 is held to the new range: Construct(9, 5) starts at 5.
        slider->SetValue(0.0f);
    }
    GetObject().SetActive(true);
}

void ProgressBarUI::SetValue(int value) {
    if (value == _currentValue) {
        return;
    }
    _currentValue = value;
    platform::Slider* slider = _progressBar.Get();
    if (slider == nullptr) {
        return;
    }
    // Set at once, so the counter's next update finds this bar full as soon as its last kill
    // came; the tween then runs towards the same value.
    slider->SetValue(static_cast<float>(value));
    _tween.Kill();
    _tween = platform::Tweens::Current()
                 ->To([slider] { return slider->value; },
                      [slider](float shown) { slider->SetValue(shown); }, static_cast<float>(value),
                      kValueTweenTime)
                 .SetTarget(slider);
}

int ProgressBarUI::GetValue() const {
    const platform::Slider* slider = _progressBar.Get();
    return slider != nullptr ? static_cast<int>(slider->value) : 0;
}

bool ProgressBarUI::IsFull() const {
    const platform::Slider* slider = _progressBar.Get();
    // The tolerance absorbs float error and is far below one kill.
    return slider != nullptr && std::abs(slider->value - slider->maxValue) < 0.01f;
}

}  // namespace Modules::MV::Enemies
