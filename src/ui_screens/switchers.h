/*
 * Declares the concrete chain steps, in two kinds. Those derived directly from AScreenSwitcher
 * finish within the call, while those derived from ATimedSwitcher run a routine and can be
 * interrupted through StopChain. Each class offers its settings by name through Fields, which
 * hands them to a visitor by reference, so the visitor can read or write them.
 */
#pragma once

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "ui_screens/screen_switcher.h"

namespace Modules::UI {

// Turns a whole scene object on or off, then continues the chain at once.
class ActiveSwitcher final : public AScreenSwitcher {
public:
    platform::Ref<platform::SceneObject> _screen;

    template <class V>
    void Fields(V& v) {
        v("_screen", _screen);
    }
    void Show(int current) override;
    void Hide(int current) override;
};

// Toggles drawing and input together by enabling the canvas and its raycaster; the object itself
// stays active. Either reference may be empty, and the other is still switched.
class CanvasSwitcher final : public AScreenSwitcher {
public:
    platform::Ref<platform::Canvas> _canvas;
    platform::Ref<platform::GraphicRaycaster> _raycaster;

    template <class V>
    void Fields(V& v) {
        v("_canvas", _canvas);
        v("_raycaster", _raycaster);
    }
    platform::Canvas* Canvas() const { return _canvas.Get(); }
    void Show(int current) override;
    void Hide(int current) override;
};

// Switches only the raycaster and leaves the canvas as it is, so a chain can change input apart
// from drawing.
class RaycasterSwitcher final : public AScreenSwitcher {
public:
    platform::Ref<platform::GraphicRaycaster> _raycaster;

    template <class V>
    void Fields(V& v) {
        v("_raycaster", _raycaster);
    }
    void Show(int current) override;
    void Hide(int current) override;
};

// Slides the screen between a hide point and a show point over `_transitionTime` game seconds.
class MoveScreenSwitch final : public ATimedSwitcher {
public:
    platform::Ref<platform::SceneObject> _hidepoint;
    platform::Ref<platform::SceneObject> _showPoint;
    // The object that is moved; the two points only lend their positions.
    platform::Ref<platform::SceneObject> _screenTransform;
    float _transitionTime = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("_hidepoint", _hidepoint);
        v("_showPoint", _showPoint);
        v("_screenTransform", _screenTransform);
        v("_transitionTime", _transitionTime);
    }
    void Show(int current) override;
    void Hide(int current) override;

private:
    // One routine serves both directions: `show` swaps the start and end points and picks the
    // chain to continue.
    platform::Routine Slide(bool show);
};

// Waits `_sleepTime` seconds, in real time when `_unscaledTime`.
class SleepSwithcer final : public ATimedSwitcher {
public:
    float _sleepTime = 0.5f;
    bool _unscaledTime = true;

    template <class V>
    void Fields(V& v) {
        v("_sleepTime", _sleepTime);
        v("_unscaledTime", _unscaledTime);
    }
    void Show(int current) override;
    void Hide(int current) override;

private:
    platform::Routine Sleep(bool show);
};

// Plays an animation state to show (and, when `_hideAnim`, to hide) the screen, waits for it,
// then leaves the end pose and switches the controller off again.
class AnimatorScreenSwitch final : public ATimedSwitcher {
public:
    platform::Ref<platform::Animator> _anim;
    std::string _showAnimKeyword = "Show";
    std::string _hideAnimKeyword = "Hide";
    // Sets how long the step waits after starting the show state; it is not read from the
    // animation, so the two have to be kept in step by hand.
    float _animTime = 0.5f;
    float _hideTime = 0.5f;
    // When false, hiding skips the animation and `_hideTime` altogether.
    bool _hideAnim = true;

    template <class V>
    void Fields(V& v) {
        v("_anim", _anim);
        v("_showAnimKeyword", _showAnimKeyword);
        v("_hideAnimKeyword", _hideAnimKeyword);
        v("_animTime", _animTime);
        v("_hideTime", _hideTime);
        v("_hideAnim", _hideAnim);
    }
    void Show(int current) override;
    void Hide(int current) override;
    // Also disables the animator, which the interrupted routine can no longer do.
    void StopChain() override;

private:
    platform::Routine Animate(bool show);
};

}  // namespace Modules::UI
