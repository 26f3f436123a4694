#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Counts every spawner's countdown down by the frame's time and removes it once it has run out.
class SpawnCooldownProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _spawners = nullptr;
    Core::TimeService* _time = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
