#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

// Applies the hits enemies took this frame: the damage, and a knock-back scaled by the hit.
class EnemyHittedProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _hit = nullptr;
};

}  // namespace Modules::MV::Enemies
