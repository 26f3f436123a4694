#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Walks the player (an employee interactor with a moving unit and a body) under the joystick:
// velocity = input × max speed, facing along the input while it is not zero.
class PlayerJoystickMovement final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _units = nullptr;
    platform::ecs::Filter* _joysticks = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
