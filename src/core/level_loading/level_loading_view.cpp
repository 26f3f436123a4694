#include "core/level_loading/level_loading_view.h"

#include "core/level_loading/progression_info.h"
#include "platform/scene/scene_object.h"

namespace Modules::Core {

void AnimatedLevelLoadingView::Show() {
    Enable();
    if (_hasProgressView) {
        if (platform::Slider* slider = _progress.Get()) {
            slider->SetValue(0.0f);
        }
    }
    if (!_shown) {
        if (platform::Animator* animator = _animator.Get()) {
            animator->Play(_showCode, 0, 0.0f);
        }
        _shown = true;
    }
}

void AnimatedLevelLoadingView::Hide() {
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
        text->text = _levelPrefix + std::to_string(ProgressionInfo::CurrentLevel + 1);
    }
}

}  // namespace Modules::Core
