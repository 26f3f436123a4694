#pragma once

#include <vector>

#include "platform/core/random.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// During play, an idle carrier that is full is sent to store one of the kinds it holds, drawn
// uniformly.
class CarrierScheduleResourceStoring final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::Random _random;
    std::vector<int> _heldKinds;
};

}  // namespace Modules::ArcadeIdleMechanic
