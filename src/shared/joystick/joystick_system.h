#pragma once

#include <glm/glm.hpp>

#include "platform/ecs/systems.h"
#include "shared/joystick/joystick_components.h"

namespace Modules::Shared {

// Turns presses, holds and releases into the joystick's value: the drag from where the press
// began, in radii, with dead zone, length clamp, axis limits, snapping and (when dynamic) a
// centre that trails the finger.
class JoystickSystem final : public platform::ecs::IInitSystem, public platform::ecs::IRunSystem {
public:
    explicit JoystickSystem(const JoystickConfig* config) : _joystickConfig(config) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;
    void Run() override;

    float Horizontal() const;
    float Vertical() const;
    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }

    // The drag math alone, for a pointer at `pointer` after a press at `downPosition`.
    void Drag(glm::vec2 pointer);
    glm::vec3& DownPosition() { return _downPosition; }
    glm::vec2& InputValue() { return _input; }

private:
    float Snap(float value, bool horizontal) const;

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _up = nullptr;
    platform::ecs::Filter* _down = nullptr;
    platform::ecs::Filter* _hold = nullptr;
    const JoystickConfig* _joystickConfig;
    platform::ecs::Entity _joystickData;
    glm::vec2 _input{0.0f};
    glm::vec3 _downPosition{0.0f};
};

}  // namespace Modules::Shared
