#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// During play, counts every client's retarget cooldown down and removes it once run out.
class ClientRetargetCooldownProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clients = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    Core::TimeService* _time = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
