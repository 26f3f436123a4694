/*
 * Implements the steps that can stand in a show or hide chain. The immediate ones flip an object,
 * canvas or raycaster and go on in the same call. The timed ones store their index and start a
 * routine that takes the screen's lock, waits or animates, releases the lock and only then
 * continues the chain. A missing reference skips its effect but does not break the chain.
 */
#include "ui_screens/switchers.h"

#include <algorithm>

#include "platform/app/runtime.h"
#include "platform/app/time.h"

namespace Modules::UI {

void ActiveSwitcher::Show(int current) {
    if (platform::SceneObject* screen = _screen.Get()) {
        screen->SetActive(true);
    }
    ShowNext(current);
}

void ActiveSwitcher::Hide(int current) {
    if (platform::SceneObject* screen = _screen.Get()) {
        screen->SetActive(false);
    }
    HideNext(current);
}

void CanvasSwitcher::Show(int current) {
    if (platform::Canvas* canvas = _canvas.Get()) {
        canvas->SetEnabled(true);
    }
    if (platform::GraphicRaycaster* raycaster = _raycaster.Get()) {
        raycaster->SetEnabled(true);
    }
    ShowNext(current);
}

void CanvasSwitcher::Hide(int current) {
    if (platform::Canvas* canvas = _canvas.Get()) {
        canvas->SetEnabled(false);
    }
    if (platform::GraphicRaycaster* raycaster = _raycaster.Get()) {
        raycaster->SetEnabled(false);
    }
    HideNext(current);
}

void RaycasterSwitcher::Show(int current) {
    if (platform::GraphicRaycaster* raycaster = _raycaster.Get()) {
        raycaster->SetEnabled(true);
    }
    ShowNext(current);
}

void RaycasterSwitcher::Hide(int current) {
    if (platform::GraphicRaycaster* raycaster = _raycaster.Get()) {
        raycaster->SetEnabled(false);
    }
    HideNext(current);
}

void MoveScreenSwitch::Show(int current) {
    // Kept in a member because the routine needs the index after its wait, when this call has long
    // returned.
    _current = current;
    Run(Slide(true));
}

void MoveScreenSwitch::Hide(int current) {
    _current = current;
    Run(Slide(false));
}

platform::Routine MoveScreenSwitch::Slide(bool show) {
    LockChain();
    // Targets are looked up through their references every frame: any may be destroyed.
    platform::Ref<platform::SceneObject>& target = show ? _showPoint : _hidepoint;
    platform::SceneObject* from = (show ? _hidepoint : _showPoint).Get();
    if (from != nullptr && target && _screenTransform) {
        const float start = platform::Time::CurrentTime();
        // The start position is read once, while the target is read anew each frame and may move.
        const glm::vec3 origin = from->GetTransform().Position();
        // With a `_transitionTime` of 0 the loop is skipped, so the division never sees zero and
        // the screen jumps straight to the target.
        while (platform::Time::CurrentTime() - start < _transitionTime) {
            float t =
                std::clamp((platform::Time::CurrentTime() - start) / _transitionTime, 0.0f, 1.0f);
            if (target && _screenTransform) {
                // With a 2 second transition, 0.5 seconds in gives t = 0.25, a quarter of the way.
                _screenTransform->GetTransform().SetPosition(
                    glm::mix(origin, target->GetTransform().Position(), t));
            }
            co_await platform::NextFrame{};
        }
        if (target && _screenTransform) {
            // The loop ends without having drawn t = 1, so the exact end position is set here.
            _screenTransform->GetTransform().SetPosition(target->GetTransform().Position());
        }
    }
    // Released before going on, so that the next timed step finds no holder to stop.
    UnlockChain();
    if (show) {
        ShowNext(_current);
    } else {
        HideNext(_current);
    }
}

void SleepSwithcer::Show(int current) {
    _current = current;
    Run(Sleep(true));
}

void SleepSwithcer::Hide(int current) {
    _current = current;
    Run(Sleep(false));
}

platform::Routine SleepSwithcer::Sleep(bool show) {
    LockChain();
    // The real-time wait keeps its length when game time is slowed or paused.
    if (_unscaledTime) {
        co_await platform::WaitForSecondsRealtime{_sleepTime};
    } else {
        co_await platform::WaitForSeconds{_sleepTime};
    }
    UnlockChain();
    if (show) {
        ShowNext(_current);
    } else {
        HideNext(_current);
    }
}

void AnimatorScreenSwitch::Show(int current) {
    _current = current;
    Run(Animate(true));
}

void AnimatorScreenSwitch::Hide(int current) {
    _current = current;
    // With no hide animation there is nothing to wait for, so the chain goes on within this call.
    if (!_hideAnim) {
        HideNext(current);
        return;
    }
    Run(Animate(false));
}

void AnimatorScreenSwitch::StopChain() {
    // Stopping the routine means its last lines never run, so the animator is switched off here
    // instead.
    ATimedSwitcher::StopChain();
    if (platform::Animator* animator = _anim.Get()) {
        animator->SetEnabled(false);
    }
}

platform::Routine AnimatorScreenSwitch::Animate(bool show) {
    LockChain();
    const std::string& state = show ? _showAnimKeyword : _hideAnimKeyword;
    const float wait = show ? _animTime : _hideTime;
    platform::Animator* animator = _anim.Get();
    bool realTime = false;
    if (animator != nullptr) {
        animator->SetEnabled(true);
        animator->Play(state, 0, 0.0f);
        realTime = animator->UpdateMode() == platform::AnimatorUpdateMode::Unscaled;
    }
    if (realTime) {
        co_await platform::WaitForSecondsRealtime{wait};
    } else {
        co_await platform::WaitForSeconds{wait};
    }
    if (platform::Animator* still = _anim.Get()) {
        // Jumps to the end of the state: a 0.5 second wait on a 0.8 second animation would
        // otherwise freeze it partway.
        still->Play(state, 0, 1.0f);
    }
    // The animator stays enabled for one more frame so that the end pose is applied before it is
    // switched off.
    co_await platform::NextFrame{};
    if (platform::Animator* still = _anim.Get()) {
        still->SetEnabled(false);
    }
    UnlockChain();
    if (show) {
        ShowNext(_current);
    } else {
        HideNext(_current);
    }
}

}  // namespace Modules::UI
