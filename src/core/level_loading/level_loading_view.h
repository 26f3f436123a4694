#pragma once

#include <string>

#include "platform/animation/animation_event_receiver.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace Modules::Core {

// Shown while a level loads, with its progress 0..1.
class LevelLoadingView : public platform::SceneComponent {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void RecordProgress(float progress) = 0;
    // The level could not be loaded: the view stays and says so.
    virtual void ShowFailure(const std::string& message) = 0;
};

// A loading view with show and hide animation states and an optional progress slider. The hide
// animation is expected to call Disable at its end (an animation event).
class AnimatedLevelLoadingView final : public LevelLoadingView,
                                       public platform::IAnimationEventReceiver {
public:
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::Slider> _progress;
    // Shown (with the message) when the level cannot be loaded.
    platform::Ref<platform::Text> _failureText;
    bool _hasProgressView = true;
    std::string _showCode = "Show";
    std::string _hideCode = "Hide";
    bool _shown = true;

    template <class V>
    void Fields(V& v) {
        v("_animator", _animator);
        v("_progress", _progress);
        v("_failureText", _failureText);
        v("_hasProgressView", _hasProgressView);
        v("_showCode", _showCode);
        v("_hideCode", _hideCode);
        v("_shown", _shown);
    }

    void Show() override;
    void Hide() override;
    void RecordProgress(float progress) override;
    void ShowFailure(const std::string& message) override;
    void Enable();
    void Disable();
    void OnAnimationEvent(const std::string& function) override;

private:
    void SetBlocksTouches(bool blocks);
};

// A label with the current level number ("Level 3").
class CurrentLevelPanel final : public platform::SceneComponent {
public:
    platform::Ref<platform::Text> _view;
    std::string _levelPrefix = "Level ";

    template <class V>
    void Fields(V& v) {
        v("_view", _view);
        v("_levelPrefix", _levelPrefix);
    }

    void UpdateView();
    void OnEnable() override { UpdateView(); }
};

}  // namespace Modules::Core
