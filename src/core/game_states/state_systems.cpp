/*
 * Drives the game's flow with state entities: creating one is the transition, and the system for
 * its kind reacts while the entity still carries StateEnter. The reactions are mostly new entities
 * that ask for a screen, a level or a UI refresh. GameInit starts the chain with NextLevelState, a
 * restart leads back to it, and completion settles the reward. StateCleanupSystem removes the
 * states that a new one replaces.
 */
#include "core/game_states/state_systems.h"

#include "core/game_states/game_states.h"
#include "core/level_loading/level_components.h"
#include "core/level_loading/progression_info.h"
#include "platform/app/runtime.h"
#include "ui_screens/ui_components.h"

namespace Modules::Core {
namespace {

void ShowScreen(platform::ecs::World& world, int layer, int id) {
    world.Add<UI::ShowScreenTag>(world.NewEntity()) = UI::ShowScreenTag{layer, id};
}

}  // namespace

// Turns a runtime value into the marker type that the factory takes as a template argument. A
// value outside the enum matches no case and creates nothing.
void CreateState(States state, platform::ecs::World& world) {
    switch (state) {
        case States::NextLevelState:
            StateFactory::CreateState<NextLevelState>(world);
            break;
        case States::GamePlayState:
            StateFactory::CreateState<GamePlayState>(world);
            break;
        case States::RoundCompletedState:
            StateFactory::CreateState<RoundCompletedState>(world);
            break;
        case States::RoundFailedState:
            StateFactory::CreateState<RoundFailedState>(world);
            break;
        case States::RestartRoundState:
            StateFactory::CreateState<RestartRoundState>(world);
            break;
    }
}

void GameInit::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
}

void GameInit::Init() {
    // The number has to be loaded before OnNextLevelEnter reads CurrentLevel for its spawn
    // request.
    ProgressionInfo::Load();
    StateFactory::CreateState<NextLevelState>(*_world);
}

void StateCleanupSystem::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _prevState = &resolver.Filter<GameState>().Exc<StateEnter>().End();
    _cleanSignal = &resolver.Filter<StateEnter>().End();
}

void StateCleanupSystem::Run() {
    // With no state entering, the current one has already lost StateEnter and matches _prevState,
    // so going on would delete it.
    if (_cleanSignal->Empty()) {
        return;
    }
    for (platform::ecs::Entity state : _prevState->Snapshot()) {
        _world->DelEntity(state);
    }
}

void OnRestartRoundEnter::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<RestartRoundState>().Inc<StateEnter>().End();
}

void OnRestartRoundEnter::Run() {
    if (_signal->Empty()) {
        return;
    }
    // The level counter is left alone, so the same level is requested again. The restart entity
    // still carries StateEnter, which keeps it out of StateCleanupSystem's filter, hence the
    // removal here.
    StateFactory::CreateState<NextLevelState>(*_world);
    for (platform::ecs::Entity state : _signal->Snapshot()) {
        _world->DelEntity(state);
    }
}

void OnNextLevelEnter::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<NextLevelState>().Inc<StateEnter>().End();
    _levelSpawned = &resolver.Filter<LevelSpawnedSignal>().End();
    _nextLevel = &resolver.Filter<NextLevelState>().End();
    _wallets = &resolver.Inject<Shared::WalletsFacade>();
}

void OnNextLevelEnter::Run() {
    // A level can spawn many frames after the state was entered, so this looks for NextLevelState
    // without asking for StateEnter. If another state has replaced it meanwhile, the screen is not
    // shown.
    if (!_levelSpawned->Empty() && !_nextLevel->Empty()) {
        ShowScreen(*_world, Layers::MainLayer, MainScreens::TTS);
    }
    if (_signal->Empty()) {
        return;
    }
    _world->Add<SpawnLevelSignal>(_world->NewEntity()).LevelID = ProgressionInfo::CurrentLevel;
    // Whatever a failed or restarted round left unpaid is dropped here and does not reach the next
    // one.
    _wallets->ClearReward();
    ShowScreen(*_world, Layers::MainLayer, UI::kHideLayerId);
    _world->Add<UI::UIUpdate>(_world->NewEntity());
}

void OnGamePlayStateEnter::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<GamePlayState>().Inc<StateEnter>().End();
}

void OnGamePlayStateEnter::Run() {
    if (!_signal->Empty()) {
        ShowScreen(*_world, Layers::MainLayer, MainScreens::GamePlay);
    }
}

void OnRoundCompletedEnter::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<RoundCompletedState>().Inc<StateEnter>().End();
    _nextLevelEntered = &resolver.Filter<NextLevelState>().Inc<StateEnter>().End();
    _wallets = &resolver.Inject<Shared::WalletsFacade>();
}

void OnRoundCompletedEnter::Run() {
    if (!_nextLevelEntered->Empty()) {
        _roundPaid = false;  // a new round begins with the level being loaded
    }
    if (_signal->Empty()) {
        return;
    }
    ShowScreen(*_world, Layers::MainLayer, MainScreens::RoundCompleted);
    if (!_roundPaid) {
        PayRound();
    }
}

void OnRoundCompletedEnter::PayRound() {
    _roundPaid = true;
    // The group stays open until the function returns, so the wallet's and the counter's writes
    // belong to the same commit. Advance precedes Save so that the saved number is the next
    // level's.
    platform::PreferenceStore::CommitGroup commit(platform::Runtime::Current().Prefs());
    _wallets->TransitRewardToPlayer();
    ProgressionInfo::Advance();
    ProgressionInfo::Save();
}

void OnRoundFailedEnter::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<RoundFailedState>().Inc<StateEnter>().End();
}

void OnRoundFailedEnter::Run() {
    if (!_signal->Empty()) {
        ShowScreen(*_world, Layers::MainLayer, MainScreens::RoundFailed);
    }
}

}  // namespace Modules::Core
