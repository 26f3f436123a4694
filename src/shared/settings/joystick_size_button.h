#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/pointer_events.h"
#include "shared/settings/game_settings.h"

namespace Modules::Shared {

// One choice of the joystick size (small, normal, large): a press makes it the saved size, and
// `_selectedView` shows while it is the size in use, whichever button chose it.
class JoystickSizeButton final : public platform::SceneComponent,
                                 public platform::IPointerDownHandler {
public:
    platform::JoystickSize _size = platform::JoystickSize::Normal;
    platform::Ref<platform::SceneObject> _selectedView;

    template <class V>
    void Fields(V& v) {
        v("_size", _size);
        v("_selectedView", _selectedView);
    }

    void Start() override;
    void Update() override;
    void OnPointerDown(const platform::PointerEventData& data) override;

private:
    void UpdateView();

    GameSettings* _settings = nullptr;
    glm::vec3 _normalScale{1.0f};
};

}  // namespace Modules::Shared
