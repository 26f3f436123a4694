#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Shooting {

// Knocks hit units back along their facing for the knock-back's time, never off the walkable
// ground; the agent carries on from where the unit lands. Runs in every state.
class PushBackProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _pushed = nullptr;
    Core::TimeService* _time = nullptr;
};

}  // namespace Modules::MV::Shooting
