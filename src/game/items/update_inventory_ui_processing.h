#pragma once

#include "game/progress/player_progress.h"
#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"
#include "shared/currency/wallet.h"

namespace Modules::MV {

// Shows the player's resource counts on every inventory panel: on the first run with a panel,
// and then in frames where some inventory changed.
class UpdateInventoryUIProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _view = nullptr;
    platform::ecs::Filter* _inventory = nullptr;
    bool _isUpdatedOnLoad = false;
};

// Shows the player's money on every inventory panel, on the first run with a panel and when a
// balance changed. Before its first showing it credits the rescue coins owed for the level:
// rescued civilians whose coin was never picked up (the round may end before it is), one unit
// of money each, counted in the level's record so they are credited once.
class UpdateMoneyUIProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void CollectNotPickedUpRescueCoins();
    void Refresh();

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _view = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    PlayerProgress* _progress = nullptr;
    bool _isUpdatedOnLoad = false;
};

}  // namespace Modules::MV
