#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// A fetching client that carries the step's amount has done the fetch: it drops its task and
// target and signals the step, with the money storage of the storage it fetched from.
class ClientOrderCheckGatherStepCompletion final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clients = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
