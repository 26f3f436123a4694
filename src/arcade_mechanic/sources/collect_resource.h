#pragma once

#include "arcade_mechanic/resources/resources_config.h"
#include "platform/ecs/systems.h"
#include "shared/currency/wallet.h"

namespace Modules::ArcadeIdleMechanic {

// Settles every unit that has landed: money for the player reaches the wallet, bins destroy
// what they get, units stored by the receiver stay in place, everything else disappears.
class CollectResource final : public platform::ecs::IRunSystem {
public:
    explicit CollectResource(const ResourcesConfig& config) : _config(config) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Collect(platform::ecs::Entity unitEntity);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _landed = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    const ResourcesConfig& _config;
};

// On the very first launch of a save, gives the player the starting money once.
class FirstStartGiveResources final : public platform::ecs::IInitSystem {
public:
    explicit FirstStartGiveResources(const ResourcesConfig& config) : _config(config) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;

private:
    platform::ecs::World* _world = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    const ResourcesConfig& _config;
};

}  // namespace Modules::ArcadeIdleMechanic
