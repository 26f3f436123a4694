#pragma once

#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/resources/resource_counters.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Keeps the counters over clients' heads showing how much of the step is still to fetch, and
// hides them once nothing is.
class UpdateOrderGatheringStepRemainingCounters final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void UpdateCounter(const InventoryComponent& clientInventory,
                       OrderResourceCounterComponent& counter,
                       const ClientHasResourceGatherTarget& gatherTarget);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _fetching = nullptr;
    platform::ecs::Filter* _updated = nullptr;
    platform::ecs::Filter* _counters = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
