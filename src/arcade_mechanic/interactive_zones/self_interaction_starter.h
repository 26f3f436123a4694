#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// An unlocked self-interacting zone (a self-spawning source) joins its own list, its countdown
// starting from the automatic spawn period, so it keeps interacting with itself. Runs only
// during gameplay.
class SelfInteractionStarter final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _zones = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
