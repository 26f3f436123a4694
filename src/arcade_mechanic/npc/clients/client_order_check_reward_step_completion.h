#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// A client that has put every unit of its drop is done with it: task and target go, the step
// is signalled.
class ClientOrderCheckRewardStepCompletion final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clients = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
