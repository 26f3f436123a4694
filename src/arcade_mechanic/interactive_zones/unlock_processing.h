#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Removes the lock of every locked entity that is asked to unlock this frame.
class UnlockProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _unlocking = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
