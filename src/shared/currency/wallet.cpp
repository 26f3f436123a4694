#include "shared/currency/wallet.h"

#include "platform/app/runtime.h"

namespace Modules::Shared {

void Wallet::SetAmount(int amount) {
    _amount = amount;
    if (platform::ecs::World::Exists(_world)) {
        _world->Add<CurrencyChangedSignal>(_world->NewEntity());
    }
    Save();
}

void Wallet::Save() const {
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    prefs.SetInt(WALLET_SAVE_KEY + std::to_string(_id), _amount);
    prefs.Flush();
}

void Wallet::Load() {
    _amount = static_cast<int>(
        platform::Runtime::Current().Prefs().GetInt(WALLET_SAVE_KEY + std::to_string(_id), 0));
}

void Wallet::TransitAll(Wallet& target) {
    target.SetAmount(target.Amount() + _amount);
    SetAmount(0);
}

WalletsFacade::WalletsFacade(int count, platform::ecs::World* world) {
    for (int id = 0; id < count; ++id) {
        Wallets.emplace_back(world, id);
        if (id != static_cast<int>(WalletType::RoundReward) &&
            id != static_cast<int>(WalletType::OfflineEarnings)) {
            Wallets.back().Load();
        }
    }
}

void WalletsFacade::BindWorld(platform::ecs::World* world) {
    for (Wallet& wallet : Wallets) {
        wallet.SetWorld(world);
    }
}

void WalletsFacade::Save() const {
    for (const Wallet& wallet : Wallets) {
        wallet.Save();
    }
}

void WalletsFacade::Load() {
    for (Wallet& wallet : Wallets) {
        wallet.Load();
    }
}

void WalletsFacade::AddRoundReward(int amount) {
    RoundReward().SetAmount(RoundReward().Amount() + amount);
}

void WalletsFacade::ConsumeOfflineEarnings() {
    OfflineEarnings().TransitAll(Player());
}

void WalletsFacade::TransitRewardToPlayer() {
    Player().SetAmount(Player().Amount() + RoundReward().Amount());
}

void WalletsFacade::ClearReward() {
    RoundReward().SetAmount(0);
}

}  // namespace Modules::Shared
