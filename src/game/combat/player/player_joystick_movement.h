#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Player {

// Walks the game layer's moving units with the stick during gameplay: the velocity is the stick
// times the unit's speed (nothing while a fight has disabled movement), written every frame so
// the unit stops at once, and the unit turns gradually towards where it walks.
class PlayerJoystickMovement final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Move(platform::ecs::Entity unit, glm::vec2 input, bool disabled, float deltaTime);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _joysticks = nullptr;
    platform::ecs::Filter* _units = nullptr;
    platform::ecs::Filter* _disabled = nullptr;
    Core::TimeService* _time = nullptr;
};

}  // namespace Modules::MV::Player
