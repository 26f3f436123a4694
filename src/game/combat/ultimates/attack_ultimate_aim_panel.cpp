/*
 * Shows and hides the aiming panel and holds the one action that lifting the finger runs.
 * WaitAimed stores the action and opens the panel; Release runs it and Dismiss drops it, and both
 * then close the panel. The dimming and the final deactivation run in _sequence, while each bar
 * has a scale tween of its own. Opening and closing first stop what the other left running.
 */
#include "game/combat/ultimates/attack_ultimate_aim_panel.h"

#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"

namespace Modules::MV::Ultimates {
namespace {

constexpr float kOffDuration = 0.3f;

}  // namespace

void AttackUltimateAimPanel::WaitAimed(std::function<void()> action) {
    _onAimedAction = std::move(action);
    AnimateOn();
}

void AttackUltimateAimPanel::AnimateOn() {
    // A closing sequence may still be waiting to deactivate the object; left alive, it would hide
    // the panel that is being opened now.
    _sequence.Kill();
    GetObject().SetActive(true);
    for (const platform::Ref<platform::SceneObject>& bar : _stvorGo) {
        if (platform::SceneObject* object = bar.Get()) {
            object->SetActive(true);
            glm::vec3 scale = object->GetTransform().LocalScale();
            // Bars start flat at each opening, even if the last closing was cut short, and then
            // grow to their full height.
            scale.y = 0.0f;
            object->GetTransform().SetLocalScale(scale);
        }
    }
    ScaleBars(1.0f, LETTERBOX_ANIMATION_DURATION);
    _sequence = platform::Tweens::Current()->NewSequence();
    if (platform::Image* image = _stvorImage.Get()) {
        _sequence.Append(platform::Tween::Fade(*image, DimAlpha, LETTERBOX_ANIMATION_DURATION));
    }
    _sequence.SetRealtime().SetTarget(this);
}

void AttackUltimateAimPanel::AnimateOff() {
    _sequence.Kill();
    if (!GetObject().ActiveSelf()) {
        return;
    }
    ScaleBars(0.0f, kOffDuration);
    _sequence = platform::Tweens::Current()->NewSequence();
    if (platform::Image* image = _stvorImage.Get()) {
        _sequence.Append(platform::Tween::Fade(*image, 0.0f, kOffDuration));
    } else {
        // Stands in for the fade, so closing takes the same time with or without a backdrop: 0.3
        // plus 0.3 seconds before the object goes inactive.
        _sequence.AppendInterval(kOffDuration);
    }
    _sequence.AppendInterval(kOffDuration);
    _sequence.AppendCallback([this] { GetObject().SetActive(false); });
    _sequence.SetRealtime().SetTarget(this);
}

void AttackUltimateAimPanel::Release() {
    // Taken first: the action may start another aim that stores a new one.
    std::function<void()> action = std::move(_onAimedAction);
    // A moved-from std::function has no specified content, so it is emptied explicitly; IsWaiting
    // and a second Release depend on that.
    _onAimedAction = nullptr;
    if (action) {
        action();
    }
    AnimateOff();
}

void AttackUltimateAimPanel::Dismiss() {
    _onAimedAction = nullptr;
    AnimateOff();
}

void AttackUltimateAimPanel::OnDestroy() {
    // The closing callback uses this object, so it must not run after the destruction.
    _sequence.Kill();
}

void AttackUltimateAimPanel::ScaleBars(float scale, float duration) {
    for (const platform::Ref<platform::SceneObject>& bar : _stvorGo) {
        if (platform::SceneObject* object = bar.Get()) {
            // Stops the bar's earlier scaling, so that an opening and a closing tween do not both
            // drive the same scale.
            platform::Tweens::Current()->KillTarget(object);
            glm::vec3 target = object->GetTransform().LocalScale();
            target.y = scale;
            platform::Tween::Scale(object->GetTransform(), target, duration)
                .SetRealtime()
                .SetTarget(object);
        }
    }
}

}  // namespace Modules::MV::Ultimates
