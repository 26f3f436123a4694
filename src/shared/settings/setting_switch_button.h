#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/pointer_events.h"
#include "shared/settings/game_settings.h"

namespace Modules::Shared {

// A toggle of one of the game settings: a press flips and saves it, and the two views show
// which state it is in (the same look and feel as the vibration switch).
class SettingSwitchButton final : public platform::SceneComponent,
                                  public platform::IPointerDownHandler {
public:
    SettingSwitch _setting = SettingSwitch::Sound;
    platform::Ref<platform::SceneObject> _activeView;
    platform::Ref<platform::SceneObject> _inActiveView;

    template <class V>
    void Fields(V& v) {
        v("_setting", _setting);
        v("_activeView", _activeView);
        v("_inActiveView", _inActiveView);
    }

    void Start() override;
    void OnPointerDown(const platform::PointerEventData& data) override;
    void UpdateView();

private:
    GameSettings* _settings = nullptr;
    glm::vec3 _normalScale{1.0f};
};

// Finds the settings in the application container; logs, naming `user`, when there are none.
GameSettings* FindGameSettings(const platform::SceneObject& user);

// From 1.1 times the normal size back to it over 0.2 s: the feel of every settings control.
void PunchSettingControl(platform::Transform& transform, glm::vec3 normalScale);

}  // namespace Modules::Shared
