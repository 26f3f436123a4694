/*
 * Pushes the player's resource amounts and money to the inventory panels. One system reads the
 * amounts from the player's ResourceInventory; the other reads the wallet and, before its first
 * showing, pays the coins owed for rescued civilians. Each tries on every run until it has met a
 * panel, and from then on waits for its own change signal.
 */
#include "game/items/update_inventory_ui_processing.h"

#include <algorithm>
#include <limits>

#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "game/combat/player/player_components.h"
#include "game/items/inventory_view.h"
#include "platform/log/log.h"

namespace Modules::MV {

void UpdateInventoryUIProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<ArcadeIdleMechanic::InventoryUpdateSignal>().End();
    _view = &resolver.Filter<InventoryView>().End();
    _inventory =
        &resolver.Filter<ArcadeIdleMechanic::ResourceInventory>().Inc<Player::Player>().End();
}

void UpdateInventoryUIProcessing::Run() {
    // Before the first panel has been met the signal is not required, so amounts that were there
    // before the panel still get shown.
    if (_isUpdatedOnLoad && _signal->Empty()) {
        return;
    }
    for (platform::ecs::Entity panelEntity : *_view) {
        IInventoryPanel* panel = _world->Get<InventoryView>(panelEntity).View;
        if (panel == nullptr) {
            continue;
        }
        for (platform::ecs::Entity player : *_inventory) {
            const auto* inventory =
                _world->Get<ArcadeIdleMechanic::ResourceInventory>(player).InventoryComponent.Get();
            if (inventory == nullptr) {
                continue;
            }
            for (const auto& [kind, amount] : inventory->GetInventory()) {
                panel->SetResourceCounter(kind, amount);
            }
        }
        _isUpdatedOnLoad = true;
    }
}

void UpdateMoneyUIProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<Shared::CurrencyChangedSignal>().End();
    _view = &resolver.Filter<InventoryView>().End();
    _wallets = &resolver.Inject<Shared::WalletsFacade>();
    _progress = &resolver.Inject<PlayerProgress>();
}

void UpdateMoneyUIProcessing::Run() {
    if (!_isUpdatedOnLoad) {
        // Comes before Refresh so that the first amount shown includes these coins. Without a
        // panel this branch repeats on every run, but the raised count then leaves nothing owed
        // unless another civilian has been saved.
        CollectNotPickedUpRescueCoins();
        Refresh();
    } else if (!_signal->Empty()) {
        Refresh();
    }
}

void UpdateMoneyUIProcessing::Refresh() {
    const Shared::Wallet& wallet = _wallets->Player();
    for (platform::ecs::Entity entity : *_view) {
        if (IInventoryPanel* panel = _world->Get<InventoryView>(entity).View) {
            panel->SetResourceCounter(wallet.ID(), wallet.Amount());
            _isUpdatedOnLoad = true;
        }
    }
}

void UpdateMoneyUIProcessing::CollectNotPickedUpRescueCoins() {
    LevelData& level = _progress->GetCurrentLevelData();
    // Both sides are made signed before the subtraction, as size() is unsigned and a larger
    // collected count would wrap round instead of going negative. With 5 civilians saved and 3
    // coins collected, 2 are owed; with 3 and 5 the result is -2 and nothing happens.
    const long long owed = static_cast<long long>(level.savedCivilians.size()) -
                           static_cast<long long>(level.collectedCivilianRescueCoinsCount);
    if (owed < 1) {
        return;  // money picked up elsewhere counts too: nothing is ever taken back
    }
    const int coins = static_cast<int>(std::min<long long>(owed, std::numeric_limits<int>::max()));
    _wallets->Player().Add(coins);
    // Rises by exactly what the wallet was given; this is what keeps the same coins from being
    // paid again.
    level.collectedCivilianRescueCoinsCount += coins;
    _world->Add<SavePlayerProgressSignal>(_world->NewEntity());
    platform::Log::Info("Rescue coins credited: " + std::to_string(coins));
}

}  // namespace Modules::MV
