#pragma once

#include <string>
#include <vector>

#include "platform/ecs/world.h"
#include "platform/reflect/fields.h"

namespace Modules::Shared {

enum class WalletType { Player = 0, RoundReward = 1, OfflineEarnings = 2 };

// One-frame, on its own entity: a wallet's balance was written.
struct CurrencyChangedSignal {};

// An integer balance saved under "c_wallet_" + id on every write.
class Wallet {
public:
    static constexpr const char* WALLET_SAVE_KEY = "c_wallet_";

    explicit Wallet(int id) : _id(id) {}
    Wallet(platform::ecs::World* world, int id) : _id(id), _world(world) {}

    int Amount() const { return _amount; }
    // Sets the balance, announces it to the world (if any) and saves it, also when unchanged.
    // A negative balance is refused (logged, nothing changes).
    void SetAmount(int amount);
    // Adds a gain of 0 or more as SetAmount does; a balance that would pass the largest int
    // stays there instead of wrapping round to a negative one.
    void Add(int amount);
    int ID() const { return _id; }

    void Save() const;
    void Load();
    // Moves the whole balance into `target` (two writes).
    void TransitAll(Wallet& target);
    void SetWorld(platform::ecs::World* world) { _world = world; }

private:
    int _amount = 0;
    int _id;
    platform::ecs::World* _world = nullptr;
};

// The game's wallets by WalletType. The round-reward and offline-earnings wallets start at 0
// whenever the facade is made; the others load their saved balances.
class WalletsFacade {
public:
    explicit WalletsFacade(int count, platform::ecs::World* world = nullptr);

    std::vector<Wallet> Wallets;

    Wallet& Player() { return Wallets.at(0); }
    Wallet& RoundReward() { return Wallets.at(1); }
    Wallet& OfflineEarnings() { return Wallets.at(2); }
    Wallet& Get(WalletType type) { return Wallets.at(static_cast<size_t>(type)); }

    void BindWorld(platform::ecs::World* world);
    void Save() const;
    void Load();
    void AddRoundReward(int amount);
    void ConsumeOfflineEarnings();
    // Pays the round reward into the player's wallet; the reward wallet keeps its balance.
    void TransitRewardToPlayer();
    void ClearReward();
};

}  // namespace Modules::Shared

template <>
struct platform::reflect::EnumEntries<Modules::Shared::WalletType> {
    static constexpr std::pair<Modules::Shared::WalletType, const char*> entries[] = {
        {Modules::Shared::WalletType::Player, "Player"},
        {Modules::Shared::WalletType::RoundReward, "RoundReward"},
        {Modules::Shared::WalletType::OfflineEarnings, "OfflineEarnings"}};
};
