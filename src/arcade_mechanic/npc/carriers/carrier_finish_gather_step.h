#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

class InventoryComponent;

// During play, ends a carrier's gather task once its inventory is full, or once its kind can no
// longer be gathered anywhere (no open employee storage holds it and no open source makes it),
// also in the frame the task was given. The carrier drops its target with the task.
class CarrierFinishGatherStep final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    static bool IsFull(const InventoryComponent& inventory);
    bool ResourceCanNotBeGathered(int resourceTypeId) const;

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _sources = nullptr;
    platform::ecs::Filter* _employeeStorages = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
