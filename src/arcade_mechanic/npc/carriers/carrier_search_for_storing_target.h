#pragma once

#include <vector>

#include "arcade_mechanic/npc/carriers/carrier_search_records.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// During play, answers a storing carrier's request for a target: the unlocked storage for
// clients with room for the kind that holds the least of it (the nearer one on equal stock);
// with no room anywhere the carrier waits without target.
class CarrierSearchForStoringTarget final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    // The storage to fill, or the null entity.
    platform::ecs::Entity FindTargetStorageIdx(int resourceTypeId, platform::ecs::Entity carrier);

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _clientStorages = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    std::vector<RichResourceStorages> _storages;
};

}  // namespace Modules::ArcadeIdleMechanic
