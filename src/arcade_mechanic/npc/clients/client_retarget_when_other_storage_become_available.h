#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// During play, a fetching client whose cooldown has run out looks again when another storage for
// clients received goods this frame and now holds what it needs.
class ClientRetargetWhenOtherStorageBecomeAvailable final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clients = nullptr;
    platform::ecs::Filter* _restockedStorages = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
