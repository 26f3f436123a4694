#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Sends a client with a finished order and no task to an open cash register, or, once it has
// paid (or when no register is open), to the exit.
class SetClientTargetsPostOrder final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clients = nullptr;
    platform::ecs::Filter* _registers = nullptr;
    platform::ecs::Filter* _exits = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
