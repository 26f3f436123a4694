/*
 * Runs the loading screen and the level label. Show activates the object at once, while Hide
 * starts the hide animation and leaves the object active until an animation event named Disable
 * arrives. Referenced parts are looked up at each use and skipped when absent, so a view may lack
 * an animator, slider or text.
 */
#include "core/level_loading/level_loading_view.h"

#include "core/level_loading/progression_info.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace Modules::Core {

// While the view hides (it fades out over the screen below), it must not take the touches that
// screen is shown for.
void AnimatedLevelLoadingView::SetBlocksTouches(bool blocks) {
    if (auto* group = GetObject().GetComponent<platform::CanvasGroup>()) {
        group->blocksRaycasts = blocks;
    }
}

void AnimatedLevelLoadingView::Show() {
    Enable();
    SetBlocksTouches(true);
    if (platform::Text* failure = _failureText.Get()) {
        failure->GetObject().SetActive(false);
    }
    if (_hasProgressView) {
        if (platform::Slider* slider = _progress.Get()) {
            slider->SetValue(0.0f);
        }
    }
    // A repeated Show, as when a replacement load starts, resets the bar but does not restart the
    // animation. The flag starts out true, so a view in that state skips the animation on its
    // first Show too.
    if (!_shown) {
        if (platform::Animator* animator = _animator.Get()) {
            animator->Play(_showCode, 0, 0.0f);
        }
        _shown = true;
    }
}

void AnimatedLevelLoadingView::Hide() {
    SetBlocksTouches(false);
    if (platform::Animator* animator = _animator.Get()) {
        animator->Play(_hideCode, 0, 0.0f);
    }
    _shown = false;
}

void AnimatedLevelLoadingView::RecordProgress(float progress) {
    if (_hasProgressView) {
        if (platform::Slider* slider = _progress.Get()) {
            slider->SetValue(progress);
        }
    }
}

void AnimatedLevelLoadingView::ShowFailure(const std::string& message) {
    // Show hides the failure text, so it has to come before the text is set active.
    Show();
    if (platform::Text* failure = _failureText.Get()) {
        failure->text = message;
        failure->GetObject().SetActive(true);
    }
}

void AnimatedLevelLoadingView::Enable() {
    GetObject().SetActive(true);
}
void AnimatedLevelLoadingView::Disable() {
    GetObject().SetActive(false);
}

void AnimatedLevelLoadingView::OnAnimationEvent(const std::string& function) {
    if (function == "Disable") {
        Disable();
    } else if (function == "Enable") {
        Enable();
    }
}

void CurrentLevelPanel::UpdateView() {
    if (platform::Text* text = _view.Get()) {
        // CurrentLevel counts from zero: 2 gives "Level 3" with the default prefix.
        text->text = _levelPrefix + std::to_string(ProgressionInfo::CurrentLevel + 1);
    }
}

}  // namespace Modules::Core
