#pragma once

#include <vector>

#include "arcade_mechanic/npc/carriers/carrier_search_records.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// During play, answers a gathering carrier's request for a target: the unlocked storage for
// employees with the most of the kind (the nearer one on equal stock), else the nearest unlocked
// source to collect the kind from directly, else no target for now.
class CarrierSearchForGatherTarget final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    void SortResourceStoragesByRichnessAndDistance(int rarestResourceId,
                                                   platform::ecs::Entity carrier);
    void SortResourceSourcesByDistance(int rarestResourceId, platform::ecs::Entity carrier);

private:
    void FindTarget(platform::ecs::Entity carrier);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _directSources = nullptr;
    platform::ecs::Filter* _employeeStorages = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    std::vector<RichResourceStorages> _storages;
    std::vector<ResourceSourceWithDistance> _sources;
};

}  // namespace Modules::ArcadeIdleMechanic
