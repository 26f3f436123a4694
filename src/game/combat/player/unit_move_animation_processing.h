#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Player {

// Feeds each moving unit's squared speed to its run animation ("RunSpeed").
class UnitMoveAnimationProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _units = nullptr;
};

}  // namespace Modules::MV::Player
