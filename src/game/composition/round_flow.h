#pragma once

#include "game/composition/game_config.h"
#include "game/progress/player_progress.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/systems.h"
#include "shared/currency/wallet.h"

namespace Modules::MV {

// Completes the round when enough civilians of this level are counted (checked only in frames
// that count one), or, on a level without captive civilians, when its last locked unlockable
// zone opens during play. The completed level's zones go back to full price in the idle save,
// so a later shuffled cycle that brings the level back builds it again; the round-completed
// state is entered once that save has been written, so the store never holds the next level
// number beside a finished level.
class LevelCompleteProcessing final : public platform::ecs::IInitSystem,
                                      public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;
    void Run() override;

    int maxCivilians = 0;

private:
    bool CiviliansGoalReached() const;
    bool LastZoneOpenedDuringPlay() const;
    void ResetCivilianCounter();
    void Complete();
    // Puts the level's reward into the round's reward wallet, ends a fight still going (the
    // last rescue may come during one) and enters the completed state.
    void EnterRoundCompleted();
    // Frees the player's movement and takes the dark overlay, the wave counter and the
    // ultimates' buttons off the screen.
    void EndFights();
    // Sets every zone of the level back to its full price and asks for a save; the null entity
    // when the level has no zones.
    platform::ecs::Entity ResetZonesToFullPrice();

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _view = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _zones = nullptr;
    platform::ecs::Filter* _openedZones = nullptr;
    platform::ecs::Filter* _lockedZones = nullptr;
    platform::ecs::Filter* _captives = nullptr;
    platform::ecs::Filter* _holds = nullptr;
    platform::ecs::Filter* _runningWaves = nullptr;
    platform::ecs::Filter* _waveCounters = nullptr;
    platform::ecs::Filter* _masks = nullptr;
    GameConfig* _config = nullptr;
    PlayerProgress* _progress = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    // The save request a completion waits for before entering the round-completed state.
    platform::ecs::Entity _pendingSave;
    bool _completing = false;
};

// Saves the progress record when the game layer is torn down.
class GameExit final : public platform::ecs::IDestroySystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Destroy() override;

private:
    PlayerProgress* _progress = nullptr;
};

}  // namespace Modules::MV
