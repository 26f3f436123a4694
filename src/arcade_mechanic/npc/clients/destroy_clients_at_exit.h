#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Removes a client that has no order left and has reached the exit it heads for, and frees its
// place at the spawner that made it.
class DestroyClientsAtExit final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void RemoveCarriedUnits(platform::ecs::Entity client);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clients = nullptr;
    platform::ecs::Filter* _exits = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
