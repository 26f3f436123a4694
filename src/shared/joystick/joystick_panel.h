#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/ecs/systems.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "shared/joystick/joystick_components.h"
#include "ui_screens/ui_entity.h"

namespace Modules::Shared {

// The visible floating joystick on a screen: a frame shown where the press began and a handle
// that follows the stick.
class JoystickPanel final : public UI::AUIEntity {
public:
    platform::Ref<platform::SceneObject> JoystickBody;
    platform::Ref<platform::RectTransform> Frame;
    platform::Ref<platform::RectTransform> Handle;

    template <class V>
    void Fields(V& v) {
        v("JoystickBody", JoystickBody);
        v("Frame", Frame);
        v("Handle", Handle);
    }

    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    void SwitchJoystickBody(bool value);
    void MoveFrame(glm::vec2 screenPosition);
    void MoveHandle(glm::vec2 position);
    glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const;

private:
    platform::Ref<platform::RectTransform> _baseRect;
};

// Shows, moves and hides the joystick panel from the pointer markers and the joystick value.
class JoysitckPanelDrawer final : public platform::ecs::IRunSystem {
public:
    explicit JoysitckPanelDrawer(const JoystickConfig* config) : _joystickConfig(config) {}
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _views = nullptr;
    platform::ecs::Filter* _joysticks = nullptr;
    platform::ecs::Filter* _up = nullptr;
    platform::ecs::Filter* _down = nullptr;
    platform::ecs::Filter* _hold = nullptr;
    const JoystickConfig* _joystickConfig;
};

}  // namespace Modules::Shared
