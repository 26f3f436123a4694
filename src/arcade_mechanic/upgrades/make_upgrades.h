#pragma once

#include "platform/ecs/systems.h"
#include "shared/currency/wallet.h"

namespace Modules::ArcadeIdleMechanic {

// Buys the requested upgrade levels: the price of the current level leaves the player's wallet
// and the level rises, both in one commit of the store.
class MakeUpgrades final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Buy(int upgradeId, int targetLevel);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _requests = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
