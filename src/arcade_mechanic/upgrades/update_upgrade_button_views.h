#pragma once

#include "arcade_mechanic/upgrades/upgrade_button_component.h"
#include "platform/ecs/systems.h"
#include "shared/currency/wallet.h"

namespace Modules::ArcadeIdleMechanic {

// Keeps the store's buttons true: the button of an upgrade that reached a new level shows it,
// and every button is refreshed when a balance changed or the store opened (a payment made
// elsewhere while the screen was hidden may have changed what is affordable).
class UpdateUpgradeButtonViews final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Refresh(UpgradeButtonComponent& button);
    void RefreshFirstOf(int upgradeId);
    void RefreshAll();

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _completed = nullptr;
    platform::ecs::Filter* _currencyChanged = nullptr;
    platform::ecs::Filter* _opened = nullptr;
    platform::ecs::Filter* _buttons = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
