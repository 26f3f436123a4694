#pragma once

#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/resources/resources_config.h"
#include "platform/ecs/systems.h"
#include "shared/currency/wallet.h"

namespace Modules::ArcadeIdleMechanic {

// Creates the unit of each spawn request and, when it names a holder, sends it there and moves
// the counts.
class SpawnResourceAndSendToDestination final : public platform::ecs::IRunSystem {
public:
    explicit SpawnResourceAndSendToDestination(const ResourcesConfig& config) : _config(config) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    // The new unit's entity, or the null entity when nothing could be spawned.
    platform::ecs::Entity SpawnUnit(const SpawnResourceSignal& request);
    void SendToTarget(const SpawnResourceSignal& request, platform::ecs::Entity unitEntity);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _requests = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    const ResourcesConfig& _config;
};

}  // namespace Modules::ArcadeIdleMechanic
