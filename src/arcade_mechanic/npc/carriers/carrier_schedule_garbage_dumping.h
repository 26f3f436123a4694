#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

class InventoryComponent;

// An idle carrier that holds something no storage for clients (locked ones included) takes is
// sent to empty itself into a garbage collector.
class CarrierScheduleGarbageDumping final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    bool HoldsUnsellableGoods(const InventoryComponent& carrierInventory);
    bool SomeClientStorageCanHold(int typeId);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _clientStorages = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
