/*
 * Runs an ultimate's button through its cycle of reloading, ready, optional aiming and reloading
 * again. _reloaded and _isActive together decide whether a press counts, and _aimProcess marks an
 * aim that has begun but neither fired nor been cancelled. The button does not touch combat
 * itself: it adds signal entities to the world given in Init, which must come before any press can
 * work. Pointer events reach OnClick first, and an aim then ends through ApplyAreaUltimate or
 * CancelAim.
 */
#include "game/combat/ultimates/attack_ultimate_ui.h"

#include "game/combat/ultimates/ultimate_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "game/tutorials/tutorial_components.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

namespace Modules::MV::Ultimates {

void AttackUltimateUI::Init(platform::ecs::World& world, platform::ecs::Entity) {
    _world = &world;
    // An entity of its own, not the level's: the screen outlives the levels, and so does the
    // button.
    world.Add<AttackUltimateView>(world.NewEntity()).View = platform::Ref<AttackUltimateUI>(this);
    GetObject().SetActive(false);
    if (platform::CanvasGroup* ready = _readyAlpha.Get()) {
        ready->alpha = 1.0f;
    }
    if (platform::Image* fill = _sliderImage.Get()) {
        fill->fillAmount = 1.0f;
    }
}

void AttackUltimateUI::Show(bool tutorShow) {
    platform::Log::Info(std::string(">>> SHOW: ") + (tutorShow ? "True" : "False"));
    if (platform::SceneObject* tutor = _tutorGo.Get()) {
        tutor->SetActive(false);
    }
    _tutorShow = tutorShow;
    // A hide still in progress would otherwise deactivate the button shortly after it was shown.
    _hideCall.Kill();
    GetObject().SetActive(true);
    if (platform::Animator* animator = _animator.Get()) {
        animator->Play("Show");
    }
    // Showing starts a full reload, whatever progress there was before. Only a reload time of 0 or
    // less leaves _reloaded true here, which is why the icon is set from it afterwards.
    SetReloading(ConfigReloadTime());
    _isActive = true;
    SetIconState(_reloaded);
}

void AttackUltimateUI::Hide() {
    // An aim of this button ends with it (the marker goes, the time comes back).
    CancelAim();
    // Not pressable from now on, also while a hide animation plays.
    _isActive = false;
    SetIconState(false);
    if (AttackUltimateAimPanel* panel = _aimPanel.Get()) {
        panel->Dismiss();
    }
    platform::Animator* animator = _animator.Get();
    // With no animation to wait for, the object goes inactive at once.
    if (animator == nullptr || !GetObject().ActiveInHierarchy()) {
        GetObject().SetActive(false);
        return;
    }
    animator->Play("Hide");
    _hideCall.Kill();
    _hideCall = platform::Tweens::Current()
                    ->DelayedCall(
                        HideDuration, [this] { GetObject().SetActive(false); }, true)
                    .SetTarget(this);
}

// Restarts the reload from empty and remembers its length for StartUltimateReload. The old tweens
// are killed first, since a leftover one could report the button ready too early.
void AttackUltimateUI::SetReloading(float reloadTime) {
    _reloaded = false;
    _reloadTime = reloadTime;
    if (platform::CanvasGroup* ready = _readyAlpha.Get()) {
        _readyTween.Kill();
        ready->alpha = 0.0f;
    }
    _fillTween.Kill();
    platform::Image* fill = _sliderImage.Get();
    if (fill != nullptr) {
        fill->fillAmount = 0.0f;
    }
    // OnReloaded is called directly, so the button is already ready when this returns.
    if (reloadTime <= 0.0f) {
        if (fill != nullptr) {
            fill->fillAmount = 1.0f;
        }
        OnReloaded();
        return;
    }
    if (fill != nullptr) {
        _fillTween = platform::Tween::Fill(*fill, 1.0f, reloadTime).SetEase(platform::Ease::Linear);
    } else {
        // Without a fill image an empty delayed call serves as the timer, so that OnComplete below
        // still fires after reloadTime.
        _fillTween = platform::Tweens::Current()->DelayedCall(reloadTime, [] {});
    }
    _fillTween.SetTarget(this).OnComplete([this] { OnReloaded(); });
}

void AttackUltimateUI::SetButtonActive(bool isActive) {
    _isActive = isActive;
    // Switching the button off does not stop the reload; switched on again, it shows as ready only
    // if that has finished.
    SetIconState(isActive && _reloaded);
}

void AttackUltimateUI::OnClick() {
    if (!_reloaded || !_isActive || _world == nullptr) {
        return;
    }
    // The tutorial's press is reported once, and before the config is looked at, so it counts even
    // if no ultimate is set.
    if (_tutorShow) {
        _tutorShow = false;
        if (platform::SceneObject* tutor = _tutorGo.Get()) {
            tutor->SetActive(false);
        }
        _world->Add<TutorialShowNextSignal>(_world->NewEntity()).Id = kTutorialPressedId;
    }
    const UltimateConfig* config = _ultimateConfig.Get();
    if (config == nullptr) {
        return;
    }
    if (config->RequiresAiming) {
        // Set before the panel gets its action, because ApplyAreaUltimate does nothing unless an
        // aim is in progress.
        _aimProcess = true;
        _world->Add<AttackAreaAimSignal>(_world->NewEntity()).UltimateType = config->UltimateType;
        if (AttackUltimateAimPanel* panel = _aimPanel.Get()) {
            // The panel may keep the action longer than the button exists; through the reference
            // it then does nothing.
            platform::Ref<AttackUltimateUI> self(this);
            panel->WaitAimed([self] {
                if (AttackUltimateUI* button = self.Get()) {
                    button->ApplyAreaUltimate();
                }
            });
        }
    } else if (config->AreaType() == AttackAreaType::AllAllies) {
        ApplyAllAlliesUltimate();
    }
}

void AttackUltimateUI::ApplyAreaUltimate() {
    if (!_aimProcess || _world == nullptr) {
        return;
    }
    // Cleared first, so one aim can fire only once, even if both the panel and the button report
    // the finger lifted.
    _aimProcess = false;
    _world->Add<AttackAreaAimedSignal>(_world->NewEntity()).UltimateType = GetUltimateType();
    StartUltimateReload();
}

void AttackUltimateUI::ApplyAllAlliesUltimate() {
    const UltimateConfig* config = _ultimateConfig.Get();
    if (config == nullptr || _world == nullptr) {
        return;
    }
    auto& signal = _world->Add<UltimateEffectOnAlliesSignal>(_world->NewEntity());
    signal.DamageValue = config->DamageValue;
    signal.UltimateType = config->UltimateType;
    StartUltimateReload();
}

// Ends an aim without starting a reload, so the button stays ready. Dismissing the panel also
// drops its stored action, which would otherwise still be waiting.
void AttackUltimateUI::CancelAim() {
    if (!_aimProcess || _world == nullptr) {
        return;
    }
    _aimProcess = false;
    _world->Add<AttackAreaAimCancelSignal>(_world->NewEntity()).UltimateType = GetUltimateType();
    if (AttackUltimateAimPanel* panel = _aimPanel.Get()) {
        panel->Dismiss();
    }
}

UltimateType AttackUltimateUI::GetUltimateType() const {
    const UltimateConfig* config = _ultimateConfig.Get();
    return config != nullptr ? config->UltimateType : UltimateType::Player;
}

bool AttackUltimateUI::IsUsable() const {
    return GetObject().ActiveInHierarchy() && _reloaded && _isActive;
}

float AttackUltimateUI::ReloadFill() const {
    const platform::Image* fill = _sliderImage.Get();
    // Without an image there is no partial progress to read, so the result is just 0 or 1.
    return fill != nullptr ? fill->fillAmount : (_reloaded ? 1.0f : 0.0f);
}

void AttackUltimateUI::OnPointerDown(const platform::PointerEventData&) {
    // Recorded before OnClick can start an aim, so that OnPointerUp can tell a press during a
    // running aim from the press that began it.
    _pressWhileAiming = _aimProcess;
    _pressLeftButton = false;
    _pressStartedAim = false;
    if (!_aimProcess) {
        OnClick();
        _pressStartedAim = _aimProcess;
    }
}

void AttackUltimateUI::OnPointerDrag(const platform::PointerEventData& data) {
    if (_aimProcess && !IsOver(data.position)) {
        _pressLeftButton = true;
    }
}

// Decides by where the finger lifts. Outside the button the aim fires. On the button, a plain tap
// that started the aim leaves it running, a second tap cancels it, and so does dragging off the
// button and back within the first press.
void AttackUltimateUI::OnPointerUp(const platform::PointerEventData& data) {
    const bool startedAim = _pressStartedAim;
    _pressStartedAim = false;
    if (!_aimProcess) {
        return;
    }
    if (IsOver(data.position)) {
        // Back on the button: a tap that only started the aim leaves it waiting for the panel.
        if (_pressWhileAiming || (_pressLeftButton && startedAim)) {
            CancelAim();
        }
        return;
    }
    if (AttackUltimateAimPanel* panel = _aimPanel.Get()) {
        // Release runs the action stored in OnClick, which leads to ApplyAreaUltimate, and also
        // closes the panel; without a panel it is called directly.
        panel->Release();
    } else {
        ApplyAreaUltimate();
    }
}

void AttackUltimateUI::OnDestroy() {
    // The callbacks of these calls and tweens use this object, so they must not outlive it.
    _fillTween.Kill();
    _readyTween.Kill();
    _hideCall.Kill();
}

void AttackUltimateUI::OnReloaded() {
    if (platform::CanvasGroup* ready = _readyAlpha.Get()) {
        _readyTween.Kill();
        _readyTween = platform::Tween::Fade(*ready, 1.0f, ReadyFadeDuration).SetTarget(this);
    }
    _reloaded = true;
    // A reload can finish while the button is switched off; it is then reloaded, but the icon
    // stays off until SetButtonActive or Show.
    SetIconState(_isActive);
    // The tutorial's hint over the button shows once it is ready for the first time.
    if (platform::SceneObject* tutor = _tutorGo.Get()) {
        tutor->SetActive(_tutorShow);
        if (_tutorShow && platform::ecs::World::Exists(_world)) {
            _world->Add<TutorialShowNextSignal>(_world->NewEntity()).Id = kTutorialReadyId;
        }
    }
}

void AttackUltimateUI::SetIconState(bool on) {
    if (platform::Image* icon = _iconOn.Get()) {
        icon->GetObject().SetActive(on);
    }
    if (platform::Image* icon = _iconOff.Get()) {
        icon->GetObject().SetActive(!on);
    }
}

void AttackUltimateUI::StartUltimateReload() {
    _reloaded = false;
    // The icon goes off before SetReloading, because a reload time of 0 turns it on again inside
    // that call.
    SetIconState(false);
    SetReloading(_reloadTime);
}

bool AttackUltimateUI::IsOver(const glm::vec2& point) const {
    const auto* rect = GetObject().GetComponent<platform::RectTransform>();
    // Without a rectangle no point is over the button, so lifting the finger anywhere fires the
    // aim.
    return rect != nullptr && rect->ContainsScreenPoint(point);
}

float AttackUltimateUI::ConfigReloadTime() const {
    const UltimateConfig* config = _ultimateConfig.Get();
    // No config means no reload time, so the button is ready as soon as it is shown.
    return config != nullptr ? config->ReloadTime : 0.0f;
}

}  // namespace Modules::MV::Ultimates
