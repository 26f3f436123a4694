#pragma once

#include "platform/core/random.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Gives every client without an order one of the available orders, drawn uniformly.
class ClientOrderScheduler final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clients = nullptr;
    platform::ecs::Filter* _availableOrders = nullptr;
    platform::Random _random;
};

}  // namespace Modules::ArcadeIdleMechanic
