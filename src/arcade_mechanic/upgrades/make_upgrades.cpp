#include "arcade_mechanic/upgrades/make_upgrades.h"

#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "arcade_mechanic/upgrades/upgrades_data.h"
#include "platform/app/runtime.h"

namespace Modules::ArcadeIdleMechanic {

void MakeUpgrades::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _requests = &resolver.Filter<MakeUpgradeSignal>().End();
    _wallets = resolver.TryInject<Shared::WalletsFacade>();
}

void MakeUpgrades::Run() {
    if (_wallets == nullptr) {
        return;  // no wallet to pay from
    }
    for (platform::ecs::Entity request : *_requests) {
        const MakeUpgradeSignal signal = _world->Get<MakeUpgradeSignal>(request);
        Buy(signal.UpgradeId, signal.TargetLevel);
    }
}

// One level a purchase. The wallet is tested again: two buttons clicked in one frame each saw
// the whole balance, and a level beyond the top has no price to take.
void MakeUpgrades::Buy(int upgradeId, int targetLevel) {
    UpgradesData& upgrades = UpgradesData::Instance();
    const int level = upgrades.GetCurrentLevel(upgradeId);
    if (level < 0 || targetLevel != level + 1 || targetLevel > upgrades.GetMaxLevel(upgradeId)) {
        return;
    }
    const int price = upgrades.GetPriceForLevel(upgradeId, level);
    Shared::Wallet& wallet = _wallets->Player();
    if (price < 0 || wallet.Amount() < price) {
        return;
    }
    platform::PreferenceStore::CommitGroup commit(platform::Runtime::Current().Prefs());
    wallet.SetAmount(wallet.Amount() - price);
    upgrades.SetCurrentLevel(upgradeId, targetLevel, *_world);
    IdleGameSaveLoader::Instance().WriteUpgradeLevels();
}

}  // namespace Modules::ArcadeIdleMechanic
