#pragma once

#include "game/combat/ultimates/attack_ultimate_aim_panel.h"
#include "game/combat/ultimates/ultimate_config.h"
#include "platform/animation/animator.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "ui_screens/ui_entity.h"

namespace Modules::MV::Ultimates {

// One ultimate's button. Shown when a wave starts, it reloads (its ring fills) and then glows
// ready. A press fires an instant ultimate at once; for an aimed one the press starts the aim,
// and the finger dragged off the button and lifted over the ground fires it. Lifted without
// leaving the button, the aim waits for a tap anywhere on the aim panel; dragged back onto the
// button (or the button tapped again) the aim is given up and nothing reloads.
class AttackUltimateUI final : public UI::AUIEntity,
                               public platform::IPointerDownHandler,
                               public platform::IPointerUpHandler,
                               public platform::IPointerDragHandler {
public:
    platform::Ref<AttackUltimateAimPanel> _aimPanel;
    platform::Ref<platform::Image> _iconOn;
    platform::Ref<platform::Image> _iconOff;
    platform::Ref<platform::Image> _sliderImage;  // radial fill: the reload
    platform::Ref<platform::CanvasGroup> _readyAlpha;
    platform::Ref<platform::Button> _button;
    platform::AssetRef<UltimateConfig> _ultimateConfig;
    platform::Ref<platform::SceneObject> _tutorGo;
    platform::Ref<platform::Animator> _animator;

    static constexpr float ReadyFadeDuration = 1.0f;
    static constexpr float HideDuration = 1.0f;
    // The tutorial steps asked for while the hint is on: the button is ready, the button is
    // pressed.
    static constexpr int kTutorialReadyId = 5;
    static constexpr int kTutorialPressedId = 6;

    template <class V>
    void Fields(V& v) {
        v("_aimPanel", _aimPanel);
        v("_iconOn", _iconOn);
        v("_iconOff", _iconOff);
        v("_sliderImage", _sliderImage);
        v("_readyAlpha", _readyAlpha);
        v("_button", _button);
        v("_ultimateConfig", _ultimateConfig);
        v("_tutorGo", _tutorGo);
        v("_animator", _animator);
        v.State("_reloaded", _reloaded);
        v.State("_aimProcess", _aimProcess);
        v.State("_reloadTime", _reloadTime);
        v.State("_isActive", _isActive);
        v.State("_tutorShow", _tutorShow);
    }

    // Registers the button on an entity of its own and hides it, full and ready.
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    void Show(bool tutorShow);
    void Hide();
    void SetReloading(float reloadTime);
    void SetButtonActive(bool isActive);
    // The press: an instant ultimate fires, an aimed one starts aiming.
    void OnClick();
    void ApplyAreaUltimate();
    void ApplyAllAlliesUltimate();
    // Gives the aim up: the other buttons come back, nothing fires and nothing reloads.
    void CancelAim();
    UltimateType GetUltimateType() const;

    bool IsReloaded() const { return _reloaded; }
    bool IsActive() const { return _isActive; }
    bool IsAiming() const { return _aimProcess; }
    // Shown and ready for a press.
    bool IsUsable() const;
    float ReloadFill() const;

    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerDrag(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;
    void OnDestroy() override;

private:
    void OnReloaded();
    void SetIconState(bool on);
    void StartUltimateReload();
    bool IsOver(const glm::vec2& point) const;
    float ConfigReloadTime() const;

    platform::ecs::World* _world = nullptr;
    platform::Tween _fillTween;
    platform::Tween _readyTween;
    platform::Tween _hideCall;
    bool _reloaded = true;
    bool _aimProcess = false;
    float _reloadTime = 0.0f;
    bool _isActive = true;
    bool _tutorShow = false;
    // The press that is down: it started this aim; it has left the button; it began while an
    // aim was already on (a second tap gives the aim up).
    bool _pressStartedAim = false;
    bool _pressLeftButton = false;
    bool _pressWhileAiming = false;
};

}  // namespace Modules::MV::Ultimates
