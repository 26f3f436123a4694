#pragma once

#include <string>

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "ui_screens/ui_entity.h"

namespace Modules::MV::UnsafeZones {

// The "Danger zone" banner: shown when the player leaves the light, it counts the grace time down
// to the fight and hides itself when the count ends. Repeated shows and hides are ignored.
class DangerZoneUI final : public UI::AUIEntity {
public:
    std::string _srtDanger = "Danger zone";
    std::string _srtFight = "Fight started";  // kept for designers; no mode shows it
    platform::Ref<platform::Text> _titleText;
    platform::Ref<platform::Text> _counterText;
    platform::Ref<platform::SceneObject> _timerPanel;
    platform::Ref<platform::CanvasGroup> _canvasGroup;

    template <class V>
    void Fields(V& v) {
        v("_srtDanger", _srtDanger);
        v("_srtFight", _srtFight);
        v("_titleText", _titleText);
        v("_counterText", _counterText);
        v("_timerPanel", _timerPanel);
        v("_canvasGroup", _canvasGroup);
        v.State("_timeSpent", _timeSpent);
        v.State("_isShowed", _isShowed);
    }

    // Registers the banner on the screen's entity and hides it.
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    // Shows the banner counting `timeSpent` seconds down (game time) to zero.
    void Show(float timeSpent);
    // Plays the hiding and deactivates the banner a second of real time later.
    void Hide();

    bool IsShowed() const { return _isShowed; }
    float TimeSpent() const { return _timeSpent; }

private:
    static constexpr float kHideDelay = 1.0f;

    void KillTweens();
    void SetDangerMode();
    void WriteCounter();
    void TickEachSecond(float left) const;
    // Plays the state on the banner's animator; without one, the fading group is set at once.
    void PlayState(int stateHash, float alphaWithoutAnimator);

    platform::Ref<platform::Animator> _animator;
    int _showKey = platform::Animator::StringToHash("Show");
    int _hideKey = platform::Animator::StringToHash("Hide");
    float _timeSpent = 0.0f;
    platform::Tween _countdownTween;
    platform::Tween _hideTween;
    bool _isShowed = false;
};

}  // namespace Modules::MV::UnsafeZones
