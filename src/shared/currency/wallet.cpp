/*
 * Keeps integer balances in step with the preference store and the world. Add and TransitAll go
 * through SetAmount, which signals and saves; Load sets the balance directly and does neither.
 * WalletsFacade owns the wallets in id order and builds the game's transfers from these calls.
 * Paying out a round reward takes two of them: TransitRewardToPlayer, then ClearReward.
 */
#include "shared/currency/wallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::Shared {

void Wallet::SetAmount(int amount) {
    if (amount < 0) {
        // Callers check what is affordable first; a write that would go below 0 is a fault of
        // theirs, and taking it would hand out what was never there.
        platform::Log::Error(WALLET_SAVE_KEY + std::to_string(_id) + ": refused to set " +
                             std::to_string(amount) + ", the balance stays " +
                             std::to_string(_amount));
        return;
    }
    _amount = amount;
    // The balance is already updated, so a reader of the signal sees the new one. Without a world
    // the write is still saved.
    if (platform::ecs::World::Exists(_world)) {
        _world->Add<CurrencyChangedSignal>(_world->NewEntity());
    }
    Save();
}

void Wallet::Add(int amount) {
    // Summed in 64 bits because two ints could overflow before the cap applies: 2,147,483,000 +
    // 1,000 is stored as 2,147,483,647.
    const int64_t sum = int64_t{_amount} + amount;
    SetAmount(static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max())));
}

void Wallet::Save() const {
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    prefs.SetInt(WALLET_SAVE_KEY + std::to_string(_id), _amount);
    prefs.Flush();
}

void Wallet::Load() {
    // A stored balance out of range or of the wrong kind (damaged, or written by hand) is
    // reported and brought back into range.
    const platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    const std::string key = WALLET_SAVE_KEY + std::to_string(_id);
    const std::optional<int64_t> stored = prefs.FindInt(key);
    // FindInt gives nothing for a missing key as well, which is just a wallet not saved yet and is
    // no error.
    if (!stored && prefs.HasKey(key)) {
        platform::Log::Error(key + " holds a text, not a balance: read as 0");
    }
    const int64_t value = stored.value_or(0);
    _amount = static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
    // Differs only if the clamp changed something: -5 is read as 0 and logged. The stored value
    // stays as it is until the next Save.
    if (_amount != value) {
        platform::Log::Error(key + " holds " + std::to_string(value) +
                             ", outside a balance's range: read as " + std::to_string(_amount));
    }
}

void Wallet::TransitAll(Wallet& target) {
    // The target is credited before this balance is cleared, as the amount is read from it.
    // `target` must be another wallet, or the balance ends at 0.
    target.Add(_amount);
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

// Unlike the constructor, this also reads the saved round-reward and offline-earnings balances.
void WalletsFacade::Load() {
    for (Wallet& wallet : Wallets) {
        wallet.Load();
    }
}

void WalletsFacade::AddRoundReward(int amount) {
    RoundReward().Add(amount);
}

void WalletsFacade::ConsumeOfflineEarnings() {
    OfflineEarnings().TransitAll(Player());
}

// The reward is only read, so a second call before ClearReward pays it again.
void WalletsFacade::TransitRewardToPlayer() {
    Player().Add(RoundReward().Amount());
}

void WalletsFacade::ClearReward() {
    RoundReward().SetAmount(0);
}

}  // namespace Modules::Shared
