#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV {

// The state a civilian was spawned in has been entered by now: its spawn-time marker goes.
class CivilianRemoveStateEnterTag final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _civilians = nullptr;
};

}  // namespace Modules::MV
