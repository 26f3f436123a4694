#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

// Runs an enemy's walk animation ("RunSpeed" 1) while its agent moves, else 0.
class EnemyMoveAnimationProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _enemies = nullptr;
};

}  // namespace Modules::MV::Enemies
