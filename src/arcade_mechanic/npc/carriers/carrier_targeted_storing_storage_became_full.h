#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// During play, in a frame in which some storage for clients received goods, a storing carrier
// whose target is gone or has no room for one more unit of the task's kind looks for another.
class CarrierTargetedStoringStorageBecameFull final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    bool TargetCanNoLongerServe(platform::ecs::Entity target, int typeId);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _restockedStorages = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
