/*
 * Runs the banner's countdown as a linear tween from the given seconds to zero. Each step plays a
 * tick if one is due, stores the time left and rewrites the counter; the end of the tween calls
 * Hide. Hide plays the closing state and leaves the deactivation to a delayed call, so two tweens
 * can be pending over the banner's life, and both Show and Hide kill them before starting their
 * own.
 */
#include "game/unsafe_zones/danger_zone_ui.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/unsafe_zones/unsafe_zone_components.h"
#include "platform/audio/audio.h"
#include "platform/tween/tweens.h"

namespace Modules::MV::UnsafeZones {

void DangerZoneUI::Init(platform::ecs::World& world, platform::ecs::Entity screen) {
    world.GetOrAdd<DangerZoneView>(screen).View = platform::Ref<DangerZoneUI>(this);
    _animator = GetObject().GetComponent<platform::Animator>();
    if (platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 0.0f;
    }
    GetObject().SetActive(false);
    _isShowed = false;
}

void DangerZoneUI::Show(float timeSpent) {
    if (_isShowed) {
        return;
    }
    _isShowed = true;
    // A Hide less than a second ago still has its deactivation pending; left alive, it would
    // switch off the banner just shown.
    KillTweens();
    SetDangerMode();
    GetObject().SetActive(true);
    PlayState(_showKey, 1.0f);
    _timeSpent = timeSpent;
    WriteCounter();
    platform::RequestSound(platform::SoundRequest::DangerCountdown);
    _countdownTween = platform::Tween::Value(timeSpent, 0.0f, std::max(timeSpent, 0.0f),
                                             [this](float left) {
                                                 // The tick must come before _timeSpent is
                                                 // overwritten, because it compares the new value
                                                 // with the previous one.
                                                 TickEachSecond(left);
                                                 _timeSpent = left;
                                                 WriteCounter();
                                             })
                          .SetEase(platform::Ease::Linear)
                          .SetTarget(this)
                          .OnComplete([this] { Hide(); });
}

void DangerZoneUI::Hide() {
    // The countdown's end and the player's return to the light both lead here; whichever comes
    // second does nothing.
    if (!_isShowed) {
        return;
    }
    _isShowed = false;
    KillTweens();
    PlayState(_hideKey, 0.0f);
    _hideTween = platform::Tweens::Current()
                     ->DelayedCall(
                         kHideDelay, [this] { GetObject().SetActive(false); }, true)
                     .SetTarget(this);
}

void DangerZoneUI::KillTweens() {
    _countdownTween.Kill();
    _hideTween.Kill();
}

void DangerZoneUI::SetDangerMode() {
    if (platform::SceneObject* panel = _timerPanel.Get()) {
        panel->SetActive(true);
    }
    if (platform::Text* title = _titleText.Get()) {
        title->text = _srtDanger;
    }
}

// A tick each time the count passes a whole second, so the danger is heard as well as seen.
void DangerZoneUI::TickEachSecond(float left) const {
    // From 2.01 to 1.99 the ceiling drops from 3 to 2 and a tick sounds; from 1.99 to 1.97 it
    // stays 2. A long frame from 3.5 to 1.5 gives one tick, not two, and reaching zero gives none.
    if (left > 0.0f && std::ceil(left) < std::ceil(_timeSpent)) {
        platform::RequestSound(platform::SoundRequest::DangerCountdown);
    }
}

void DangerZoneUI::WriteCounter() {
    if (platform::Text* counter = _counterText.Get()) {
        // One decimal; never "-0.0" for a count that ended at or a hair below zero.
        counter->text = fmt::format("{:.1f}", _timeSpent > 0.0f ? _timeSpent : 0.0f);
    }
}

void DangerZoneUI::PlayState(int stateHash, float alphaWithoutAnimator) {
    if (platform::Animator* animator = _animator.Get()) {
        animator->Play(stateHash);
    } else if (platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = alphaWithoutAnimator;
    }
}

}  // namespace Modules::MV::UnsafeZones
