#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// During play, in a frame in which some storage for employees lost goods, a gathering carrier
// whose target is gone or no longer holds the task's kind looks for another.
class CarrierTargetedGatheringStorageBecameEmpty final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    bool TargetCanNoLongerServe(platform::ecs::Entity target, int typeId);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _emptiedStorages = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
