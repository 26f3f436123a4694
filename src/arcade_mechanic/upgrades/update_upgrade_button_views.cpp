/*
 * Keeps the upgrade buttons in step with levels and money. A completed upgrade refreshes the
 * button with its id, while a currency change or an opened store refreshes all of them, since a
 * new balance can matter to any price. Both paths end in Refresh.
 */
#include "arcade_mechanic/upgrades/update_upgrade_button_views.h"

#include "arcade_mechanic/upgrades/upgrade_components.h"

namespace Modules::ArcadeIdleMechanic {

void UpdateUpgradeButtonViews::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _completed = &resolver.Filter<UpgradeCompletedSignal>().End();
    _currencyChanged = &resolver.Filter<Shared::CurrencyChangedSignal>().End();
    _opened = &resolver.Filter<OpenedShopSignal>().End();
    _buttons = &resolver.Filter<UpgradeButton>().End();
    _wallets = resolver.TryInject<Shared::WalletsFacade>();
}

void UpdateUpgradeButtonViews::Run() {
    for (platform::ecs::Entity signal : *_completed) {
        RefreshFirstOf(_world->Get<UpgradeCompletedSignal>(signal).UpgradeId);
    }
    if (!_currencyChanged->Empty() || !_opened->Empty()) {
        RefreshAll();
    }
}

void UpdateUpgradeButtonViews::Refresh(UpgradeButtonComponent& button) {
    // Set before the redraw, so the view is updated with the wallets in hand; without wallets the
    // button is still redrawn.
    if (_wallets != nullptr) {
        button.SetWallets(_wallets);
    }
    button.UpdateButtonView();
}

void UpdateUpgradeButtonViews::RefreshFirstOf(int upgradeId) {
    for (platform::ecs::Entity entity : *_buttons) {
        const UpgradeButton& entry = _world->Get<UpgradeButton>(entity);
        if (entry.UpgradeId != upgradeId) {
            continue;
        }
        if (UpgradeButtonComponent* button = entry.Button.Get()) {
            Refresh(*button);
        }
        // The search ends at the first entry with this id; an id without a button changes nothing.
        return;
    }
}

void UpdateUpgradeButtonViews::RefreshAll() {
    for (platform::ecs::Entity entity : *_buttons) {
        // Entries whose component reference no longer resolves are passed over.
        if (UpgradeButtonComponent* button = _world->Get<UpgradeButton>(entity).Button.Get()) {
            Refresh(*button);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
