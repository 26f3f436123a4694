#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

// An enemy whose target is gone or dead drops it, and chooses a new one the next frame.
class EnemyFollowToTargetProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _following = nullptr;
    platform::ecs::Filter* _targets = nullptr;
};

}  // namespace Modules::MV::Enemies
