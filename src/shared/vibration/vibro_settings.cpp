/*
 * Keeps the vibration switch in the preference store and lets a button flip it. The setting lives
 * in an instance field, which is what gets saved, and in a static copy, which the button reads;
 * loading and setting update both. A press sets the opposite state, then refreshes the views and
 * plays a short scale animation.
 */
#include "shared/vibration/vibro_settings.h"

#include "core/container/container_host.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"

namespace Modules::Shared {

void VibroSettings::Load() {
    // Any stored number other than 1 counts as off.
    _vibroEnbaled = platform::Runtime::Current().Prefs().GetInt(kKey, 1) == 1;
    VibroEnabled = _vibroEnbaled;
}

void VibroSettings::Save() const {
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    prefs.SetInt(kKey, _vibroEnbaled ? 1 : 0);
    // Flushes at once instead of leaving the write to a later moment.
    prefs.Flush();
}

void VibroSettings::SetVibro(bool enabled) {
    _vibroEnbaled = enabled;
    VibroEnabled = enabled;
    Save();
}

void VibroSettingsInstaller::Install(Core::IContainer& container) {
    auto settings = std::make_shared<VibroSettings>();
    settings->Load();
    container.Bind(std::move(settings));
}

void VibroSwitchButton::Start() {
    // Taken before any press can change the scale, as PunchScale returns to this size.
    _normalScale = GetTransform().LocalScale();
    Core::AppContainer* app = Core::AppContainer::Instance();
    if (app == nullptr || !app->IsInstalled() || !app->SafeGetComponent(_playerSettings)) {
        platform::Log::Error("VibroSwitchButton on " + GetObject().Path() +
                             ": no VibroSettings in the application container");
    }
    // Runs even after the error, since the view depends only on the static flag.
    UpdateView();
}

void VibroSwitchButton::OnPointerDown(const platform::PointerEventData&) {
    if (_playerSettings == nullptr) {
        return;
    }
    _playerSettings->SetVibro(!VibroSettings::VibroEnabled);
    _playerSettings->Save();
    UpdateView();
    PunchScale();
}

void VibroSwitchButton::PunchScale() {
    platform::Transform& transform = GetTransform();
    if (platform::Tweens* tweens = platform::Tweens::Current()) {
        tweens->KillTarget(&GetObject());
    }
    // Starts from the stored size, not the current one, so quick presses don't add up to an ever
    // larger button.
    transform.SetLocalScale(_normalScale * 1.1f);
    platform::Tween::Scale(transform, _normalScale, 0.2f);
}

void VibroSwitchButton::UpdateView() {
    bool enabled = VibroSettings::VibroEnabled;
    if (platform::SceneObject* active = _activeView.Get()) {
        active->SetActive(enabled);
    }
    if (platform::SceneObject* inactive = _inActiveView.Get()) {
        inactive->SetActive(!enabled);
    }
}

}  // namespace Modules::Shared
