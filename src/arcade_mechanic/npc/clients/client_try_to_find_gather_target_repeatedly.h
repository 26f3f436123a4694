#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// During play, a client with an order and no task asks for a storage to fetch from every frame.
class ClientTryToFindGatherTargetRepeatedly final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clients = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
