/*
 * Watches for the end of a round and moves the game to the round-completed state. Run tests the
 * two goals; once one is met, the level's zones are reset in the idle save, and later runs wait
 * until that save request is gone. Then the reward is paid, the fight display cleared and the new
 * state created. Resolve has to come first, then Init, which sets the goal Run compares with.
 * GameExit shares only the progress record.
 */
#include "game/composition/round_flow.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/persistence/save_components.h"
#include "core/game_states/game_states.h"
#include "game/civilians/civilian_components.h"
#include "game/civilians/civilian_signals.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/wave_counter_ui.h"
#include "game/combat/player/player_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "game/items/inventory_view.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "game/unsafe_zones/danger_zone_mask_ui.h"
#include "game/unsafe_zones/unsafe_zone_components.h"
#include "platform/log/log.h"

namespace Modules::MV {

using ArcadeIdleMechanic::UnlockedSignal;
using UnlockableZones::Unlockable;
using UnlockableZones::UnlockProgress;

void LevelCompleteProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<CivilianIncrementCounterSignal>().End();
    _view = &resolver.Filter<InventoryView>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _zones = &resolver.Filter<Unlockable>().End();
    _openedZones = &resolver.Filter<Unlockable>().Inc<UnlockedSignal>().End();
    _lockedZones = &resolver.Filter<Unlockable>().Inc<UnlockProgress>().End();
    _captives = &resolver.Filter<HeldCaptiveStateTag>().End();
    _holds = &resolver.Filter<Player::MovingDisabled>().End();
    _runningWaves = &resolver.Filter<Enemies::Wave>().Inc<Enemies::WaveRunningTag>().End();
    _waveCounters = &resolver.Filter<Enemies::WaveCounterView>().End();
    _masks = &resolver.Filter<UnsafeZones::DangerZoneMaskView>().End();
    _config = &resolver.Inject<GameConfig>();
    _progress = &resolver.Inject<PlayerProgress>();
    // May be null, unlike the injected config and progress; EnterRoundCompleted then skips the
    // reward.
    _wallets = resolver.TryInject<Shared::WalletsFacade>();
}

void LevelCompleteProcessing::Init() {
    Player::PlayerConfig* player = _config->playerConfig();
    // Without a player config the goal is 0, so the first civilian counted completes the round.
    maxCivilians = player ? player->saveCivilianCount() : 0;
}

void LevelCompleteProcessing::Run() {
    // While a save is pending no goal is tested, so a second completion can't start.
    if (_completing) {
        // The idle save removes its requests once it has written the store.
        if (_world->IsAlive(_pendingSave)) {
            return;
        }
        _completing = false;
        // Play may have ended during the wait; the completion is then dropped, with no reward and
        // no new state.
        if (!_gamePlay->Empty()) {
            EnterRoundCompleted();
        }
        return;
    }
    if (_gamePlay->Empty()) {
        return;
    }
    const bool byCivilians = CiviliansGoalReached();
    // Captives still held block only the zone goal, not the civilian one.
    if (!byCivilians && !(_captives->Empty() && LastZoneOpenedDuringPlay())) {
        return;
    }
    if (byCivilians) {
        ResetCivilianCounter();
    }
    Complete();
}

bool LevelCompleteProcessing::CiviliansGoalReached() const {
    return !_signal->Empty() &&
           _progress->GetCurrentLevelData().collectedCivilianCount >= maxCivilians;
}

bool LevelCompleteProcessing::LastZoneOpenedDuringPlay() const {
    // One zone still in progress is enough to say no, so opening the second of three zones
    // completes nothing.
    if (!_lockedZones->Empty()) {
        return false;
    }
    for (platform::ecs::Entity zone : *_openedZones) {
        if (_world->Get<UnlockedSignal>(zone).UnlockedDuringGameplay) {
            return true;
        }
    }
    return false;
}

void LevelCompleteProcessing::ResetCivilianCounter() {
    _progress->GetCurrentLevelData().collectedCivilianCount = 0;
    for (platform::ecs::Entity entity : *_view) {
        if (IInventoryPanel* panel = _world->Get<InventoryView>(entity).View) {
            panel->SetCivilianCounter(0, maxCivilians);
        }
    }
    // Saved after the reset, so the record is stored with a count of 0.
    _progress->Save();
}

void LevelCompleteProcessing::Complete() {
    platform::Log::Info(">>> LEVEL COMPLETE ");
    _pendingSave = ResetZonesToFullPrice();
    // A level without zones returns the null entity, which isn't alive, so the state is entered in
    // this same run.
    if (_world->IsAlive(_pendingSave)) {
        _completing = true;
        return;
    }
    EnterRoundCompleted();
}

void LevelCompleteProcessing::EnterRoundCompleted() {
    const Player::PlayerConfig* player = _config->playerConfig();
    const int reward = player != nullptr ? player->levelCompleteReward() : 0;
    if (_wallets != nullptr && reward > 0) {
        _wallets->AddRoundReward(reward);
    }
    EndFights();
    Core::StateFactory::CreateState<Core::RoundCompletedState>(*_world);
}

// The holds are entities of their own and the overlay and the counters belong to the screen,
// which all outlive the level: left in place, the next level would start dark and frozen.
void LevelCompleteProcessing::EndFights() {
    // Walks a snapshot, since each deletion takes an entity out of the filter itself.
    for (platform::ecs::Entity hold : _holds->Snapshot()) {
        _world->DelEntity(hold);
    }
    for (platform::ecs::Entity mask : *_masks) {
        if (UnsafeZones::DangerZoneMaskUI* view =
                _world->Get<UnsafeZones::DangerZoneMaskView>(mask).View.Get()) {
            view->Hide();
        }
    }
    // Holds and overlay are cleared in every case; the steps below apply only while a wave is
    // running.
    if (_runningWaves->Empty()) {
        return;
    }
    for (platform::ecs::Entity counter : *_waveCounters) {
        if (Enemies::WaveCounterUI* view =
                _world->Get<Enemies::WaveCounterView>(counter).View.Get()) {
            view->Hide();
        }
    }
    _world->Add<Ultimates::UltimateViewHideSignal>(_world->NewEntity());
}

platform::ecs::Entity LevelCompleteProcessing::ResetZonesToFullPrice() {
    if (_zones->Empty()) {
        return platform::ecs::NullEntity;
    }
    auto& save = ArcadeIdleMechanic::IdleGameSaveLoader::Instance();
    for (platform::ecs::Entity zone : *_zones) {
        save.SetRemainingCost(_world->Get<Unlockable>(zone).Id, -1);  // -1: nothing saved
    }
    // One request covers all the zones, and its removal is the sign Run waits for.
    platform::ecs::Entity request = _world->NewEntity();
    _world->Add<ArcadeIdleMechanic::SaveIdleGameTag>(request);
    return request;
}

void GameExit::Resolve(platform::ecs::Resolver& resolver) {
    _progress = &resolver.Inject<PlayerProgress>();
}

void GameExit::Destroy() {
    _progress->Save();
}

}  // namespace Modules::MV
