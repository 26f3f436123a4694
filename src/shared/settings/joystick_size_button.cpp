/*
 * Lets the player pick one joystick size by pressing a button. Start finds the shared
 * GameSettings, a press stores this button's size there, and UpdateView compares the two on every
 * Update. Without settings a press does nothing and the button for Normal appears selected.
 */
#include "shared/settings/joystick_size_button.h"

#include "shared/settings/setting_switch_button.h"

namespace Modules::Shared {

void JoystickSizeButton::Start() {
    _normalScale = GetTransform().LocalScale();
    _settings = FindGameSettings(GetObject());
    UpdateView();
}

// The sibling buttons change the size too; following it here keeps one source of truth.
void JoystickSizeButton::Update() {
    UpdateView();
}

void JoystickSizeButton::OnPointerDown(const platform::PointerEventData&) {
    if (_settings == nullptr) {
        return;
    }
    _settings->SetJoystickSize(_size);
    UpdateView();
    PunchSettingControl(GetTransform(), _normalScale);
}

void JoystickSizeButton::UpdateView() {
    const platform::JoystickSize current =
        _settings != nullptr ? _settings->JoystickSize() : platform::JoystickSize::Normal;
    if (platform::SceneObject* selected = _selectedView.Get()) {
        // Since this runs each frame, SetActive is called only when the state really changes.
        if (selected->ActiveSelf() != (current == _size)) {
            selected->SetActive(current == _size);
        }
    }
}

}  // namespace Modules::Shared
