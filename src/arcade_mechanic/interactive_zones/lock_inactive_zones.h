#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Locks every zone whose scene object is inactive in the hierarchy (or gone) and unlocks every
// locked zone whose scene object is active again.
class LockInactiveZones final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    bool IsActive(platform::ecs::Entity zone);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _unlocked = nullptr;
    platform::ecs::Filter* _locked = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
