#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// During play, a carrier with a task and no target asks for a target of its task every frame.
class CarrierTryToFindTargetRepeatedly final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gatherers = nullptr;
    platform::ecs::Filter* _storers = nullptr;
    platform::ecs::Filter* _dumpers = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
