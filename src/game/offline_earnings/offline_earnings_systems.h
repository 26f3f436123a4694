#pragma once

#include "game/offline_earnings/offline_earnings_state.h"
#include "platform/app/wall_clock.h"
#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "shared/currency/wallet.h"

namespace Modules::MV::OfflineEarnings {

// At the start of the game scene: pays the time away since the last moment of play into what
// is pending (saved at once, with now as the new last moment) and puts the pending amount into
// the offline-earnings wallet. The calendar is the run's unless one was injected.
class OfflineEarningsLoadProcessing final : public platform::ecs::IInitSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;

private:
    OfflineEarningsState* _state = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    const platform::WallClock* _calendar = nullptr;
    platform::PreferenceStore* _prefs = nullptr;
};

// Measures the income while the round is played: every rise of the player's wallet (money
// from the shelves' customers, the registers and the pads) goes into the meter; the meter ages
// with real time of play only.
class IncomeTrackingProcessing final : public platform::ecs::IInitSystem,
                                       public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;
    void Run() override;

private:
    platform::ecs::Filter* _gamePlay = nullptr;
    OfflineEarningsState* _state = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    int _lastBalance = 0;
};

// Saves the last moment of play with the income rate: every period of play, when the game goes
// to the background (it may be stopped without notice there) and when the game scene ends.
class LastPlayedSaveProcessing final : public platform::ecs::IRunSystem,
                                       public platform::ecs::IDestroySystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;
    void Destroy() override;

private:
    void Save();

    platform::ecs::Filter* _gamePlay = nullptr;
    OfflineEarningsState* _state = nullptr;
    const platform::WallClock* _calendar = nullptr;
    platform::PreferenceStore* _prefs = nullptr;
    const platform::Input* _input = nullptr;
    double _sinceSave = 0.0;
};

}  // namespace Modules::MV::OfflineEarnings
