#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// During play, ends a carrier's storing task in the frame it puts down its last unit of the
// task's kind, even when it still carries other kinds (the next storing task picks among them).
class CarrierFinishStoringStep final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
