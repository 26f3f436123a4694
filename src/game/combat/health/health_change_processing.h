#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Health {

// Marks units whose health reached 0 as dead, and dead units whose health came back as alive.
// It runs after the damage dealers, so a unit killed in a frame is marked at that frame's end.
class HealthChangeProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _alive = nullptr;
    platform::ecs::Filter* _dead = nullptr;
};

}  // namespace Modules::MV::Health
