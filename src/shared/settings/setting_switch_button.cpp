/*
 * Turns a press into a flipped game setting, and holds the two helpers that the joystick size
 * buttons share. Start looks up GameSettings and draws the state; OnPointerDown flips the setting,
 * redraws and plays the punch.
 */
#include "shared/settings/setting_switch_button.h"

#include "core/container/container_host.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"

namespace Modules::Shared {

GameSettings* FindGameSettings(const platform::SceneObject& user) {
    GameSettings* settings = nullptr;
    Core::AppContainer* app = Core::AppContainer::Instance();
    // The order matters: the container is queried only when it exists and is installed, and the
    // lookup itself fills in settings.
    if (app == nullptr || !app->IsInstalled() || !app->SafeGetComponent(settings)) {
        platform::Log::Error(user.Path() + ": no GameSettings in the application container");
        return nullptr;
    }
    return settings;
}

void PunchSettingControl(platform::Transform& transform, glm::vec3 normalScale) {
    if (platform::Tweens* tweens = platform::Tweens::Current()) {
        // An earlier press may still be animating this object; its tween is stopped first so that
        // two tweens do not fight over the scale.
        tweens->KillTarget(&transform.Object());
    }
    transform.SetLocalScale(normalScale * 1.1f);
    platform::Tween::Scale(transform, normalScale, 0.2f);
}

void SettingSwitchButton::Start() {
    // Taken before any punch, so quick presses start from 1.1 times the resting size each time and
    // never build up to 1.21.
    _normalScale = GetTransform().LocalScale();
    _settings = FindGameSettings(GetObject());
    UpdateView();
}

void SettingSwitchButton::OnPointerDown(const platform::PointerEventData&) {
    if (_settings == nullptr) {
        return;
    }
    _settings->Set(_setting, !_settings->Get(_setting));
    UpdateView();
    PunchSettingControl(GetTransform(), _normalScale);
}

void SettingSwitchButton::UpdateView() {
    const bool enabled =
        _settings != nullptr ? _settings->Get(_setting) : GameSettings::DefaultOf(_setting);
    if (platform::SceneObject* active = _activeView.Get()) {
        active->SetActive(enabled);
    }
    if (platform::SceneObject* inactive = _inActiveView.Get()) {
        inactive->SetActive(!enabled);
    }
}

}  // namespace Modules::Shared
