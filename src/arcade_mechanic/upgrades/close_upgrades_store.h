#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Closes the stores asked to close: marks them closed and hides the store's screen.
class CloseUpgradesStore final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _toClose = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
