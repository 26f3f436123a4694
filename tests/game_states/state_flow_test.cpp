// Entering states through the factory and the handlers of the round flow: the screens they ask
// for, the level requests, the reward and the saved level number.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/ecs_host/time_service.h"
#include "core/game_states/game_states.h"
#include "core/game_states/state_systems.h"
#include "core/level_loading/level_components.h"
#include "core/level_loading/progression_info.h"
#include "shared/currency/wallet.h"
#include "support/runtime_fixture.h"
#include "ui_screens/ui_components.h"

namespace Modules::Core {
namespace {

using Screen = std::pair<int, int>;  // layer, id

// Runs a callback where the gameplay systems sit: before the state cleanup.
class GameplayStep final : public platform::ecs::IRunSystem {
public:
    // The callback is held by reference, so a test can assign `gameplay` after Build() and the
    // next run picks it up. The function has to outlive this system.
    explicit GameplayStep(std::function<void(platform::ecs::World&)>& action) : _action(action) {}
    void Resolve(platform::ecs::Resolver& resolver) override { _world = &resolver.GetWorld(); }
    void Run() override {
        // An empty function would throw when called, so a run without a gameplay action does
        // nothing here.
        if (_action) {
            _action(*_world);
        }
    }

private:
    std::function<void(platform::ecs::World&)>& _action;
    platform::ecs::World* _world = nullptr;
};

// Drives the state systems one run at a time. A test writes its saved values into Prefs(), calls
// Build(), then alternates between creating states or signals and calling Step(), which leaves
// what that run asked for in `screens`, `levelRequests` and `uiUpdates`. Saved values have to be
// in place before Build(), because the wallets are made and the level number is read there.
class StateFlowTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        platform::RuntimeSettings settings;
        settings.assetsDir = dir.Path();
        settings.dataDir = dir.Path() / "data";
        runtime = std::make_unique<platform::Runtime>(settings);
        runtime->Scenes().LoadSceneNow(0);
        runtime->Prefs().Flush();
        committed = std::make_unique<platform::PreferenceStore>(
            (settings.dataDir / "preferences.db").string());
        // The level number is static and outlives a test, so it is zeroed here and again in
        // TearDown(). Otherwise one test's level could leak into the next.
        ProgressionInfo::CurrentLevel = 0;
    }
    void TearDown() override {
        // The systems refer to `gameplay`, `wallets` and `world`. As `gameplay` is declared after
        // `group`, it would be destroyed first, so the group is dropped here while everything it
        // uses still exists.
        group.reset();
        ProgressionInfo::CurrentLevel = 0;
    }

    // The game's state systems in their order, with the end-of-frame removal of StateEnter.
    void Build() {
        // New wallets on each Build() start from the stored amounts: with 10 under `c_wallet_0`, a
        // reward of 25 brings the player to 35.
        wallets = std::make_unique<Shared::WalletsFacade>(3, &world);
        group = std::make_unique<platform::ecs::Systems>(world, "Game");
        // The order carries the behaviour under test. Gameplay comes before the cleanup, so a
        // state it creates replaces the old one in the same run. The restart handler comes before
        // the next-level handler, so the state it creates is entered in that run too. StateEnter
        // goes last, once the handlers have had their chance to see it.
        group->Add<GameInit>()
            .Add<GameplayStep>(gameplay)
            .Add<StateCleanupSystem>()
            .Add<OnRestartRoundEnter>()
            .Add<OnNextLevelEnter>()
            .Add<OnGamePlayStateEnter>()
            .Add<OnRoundCompletedEnter>()
            .Add<OnRoundFailedEnter>()
            .OneFrame<StateEnter>();
        // Injection precedes Init(), which already creates the first state: after Build() there is
        // one NextLevelState still carrying StateEnter, and the first Step() enters it.
        group->Inject(*wallets).Inject(time);
        group->Init();
    }
    // One run; the screen requests, level requests and UI updates it made are taken away.
    void Step() {
        // The results are copied out before the pools are emptied, so an empty `screens` or
        // `levelRequests` afterwards means that this very run asked for nothing.
        group->Run();
        screens.clear();
        levelRequests.clear();
        uiUpdates = world.GetPool<UI::UIUpdate>().Count();
        for (platform::ecs::Entity entity : world.GetPool<UI::ShowScreenTag>().Entities()) {
            const UI::ShowScreenTag& tag = world.Get<UI::ShowScreenTag>(entity);
            screens.emplace_back(tag.Layer, tag.ID);
        }
        for (platform::ecs::Entity entity : world.GetPool<SpawnLevelSignal>().Entities()) {
            levelRequests.push_back(world.Get<SpawnLevelSignal>(entity).LevelID);
        }
        world.GetPool<UI::ShowScreenTag>().RemoveAll();
        world.GetPool<SpawnLevelSignal>().RemoveAll();
        world.GetPool<UI::UIUpdate>().RemoveAll();
        // This signal is an input that the tests add by hand. Removing it limits it to one run, or
        // the next run would take the level as spawned again.
        world.GetPool<LevelSpawnedSignal>().RemoveAll();
    }
    // Loads the first level and starts the round.
    void StartRound() {
        // Three runs: the first enters the pending next-level state, the second delivers the
        // spawned signal, the third enters GamePlayState. A caller that has already stepped
        // through the next-level state can still use it, as the first run then has nothing to
        // enter.
        Step();
        world.Add<LevelSpawnedSignal>(world.NewEntity());
        Step();
        StateFactory::CreateState<GamePlayState>(world);
        Step();
    }
    // Returns a copy, so a test can keep the entities of one run and check after later runs
    // whether they are still alive.
    std::vector<platform::ecs::Entity> States() { return world.GetPool<GameState>().Entities(); }
    template <class Kind>
    bool Is(platform::ecs::Entity entity) {
        // The liveness check comes first, so a destroyed entity gives false instead of being asked
        // for a component.
        return world.IsAlive(entity) && world.Has<Kind>(entity);
    }

    // Declared before the wallets and the group, which point to it, so that it is destroyed after
    // them.
    platform::ecs::World world{"Game"};
    TimeService time;
    std::unique_ptr<Shared::WalletsFacade> wallets;
    std::unique_ptr<platform::ecs::Systems> group;
    // Empty unless a test sets it. It is called in every run while set, so tests put it back to
    // nullptr after one Step() to avoid creating another state each time.
    std::function<void(platform::ecs::World&)> gameplay;
    // A second store on the same preferences file. Reading through it shows what has reached the
    // disk, while `runtime->Prefs()` could also answer with values not yet written.
    std::unique_ptr<platform::PreferenceStore> committed;

    std::vector<Screen> screens;
    std::vector<int> levelRequests;
    size_t uiUpdates = 0;
};

TEST_F(StateFlowTest, TheFirstRunRequestsTheSavedLevelHidesTheMainLayerAndClearsTheReward) {
    runtime->Prefs().SetInt("qv_current_level", 3);
    Build();
    // Set after Build() and before the first run, so that the run has an amount to clear: 40 must
    // become 0.
    wallets->RoundReward().SetAmount(40);
    ASSERT_EQ(States().size(), 1u);
    const platform::ecs::Entity first = States()[0];
    EXPECT_TRUE(Is<NextLevelState>(first));
    EXPECT_TRUE(world.Has<StateEnter>(first));
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 3);

    Step();
    EXPECT_EQ(levelRequests, std::vector<int>{3});
    EXPECT_EQ(screens, (std::vector<Screen>{{0, -100}}));
    EXPECT_EQ(uiUpdates, 1u);
    EXPECT_EQ(wallets->RoundReward().Amount(), 0);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(runtime->Prefs().GetInt("c_wallet_1", -1), 0);
    EXPECT_TRUE(Is<NextLevelState>(first)) << "the state lives until the next one";
    EXPECT_FALSE(world.Has<StateEnter>(first));

    Step();
    EXPECT_TRUE(levelRequests.empty()) << "entered once";
    EXPECT_TRUE(screens.empty());
}

TEST_F(StateFlowTest, TheTapToStartScreenIsShownWhenTheLevelHasSpawnedDuringTheNextLevelState) {
    Build();
    Step();
    // An extra run lets the entry marker go before the signal arrives. The tap-to-start screen
    // must therefore depend on the current state being NextLevelState, not on it having just been
    // entered.
    Step();
    world.Add<LevelSpawnedSignal>(world.NewEntity());
    Step();
    EXPECT_EQ(screens, (std::vector<Screen>{{0, MainScreens::TTS}}));
    EXPECT_TRUE(levelRequests.empty());

    StateFactory::CreateState<GamePlayState>(world);
    Step();
    EXPECT_EQ(screens, (std::vector<Screen>{{0, MainScreens::GamePlay}}));
    world.Add<LevelSpawnedSignal>(world.NewEntity());
    Step();
    EXPECT_TRUE(screens.empty()) << "no tap-to-start screen outside the next-level state";
}

TEST_F(StateFlowTest, AStateCreatedByAGameplaySystemIsEnteredInTheSameRun) {
    Build();
    StartRound();
    const platform::ecs::Entity playing = States().at(0);
    ASSERT_TRUE(Is<GamePlayState>(playing));

    // The callback runs ahead of the cleanup system, which finds the new state with its marker and
    // removes `playing`. The failed-round handler follows in the same run.
    gameplay = [](platform::ecs::World& w) { StateFactory::CreateState<RoundFailedState>(w); };
    Step();
    gameplay = nullptr;
    EXPECT_EQ(screens, (std::vector<Screen>{{0, MainScreens::RoundFailed}}));
    EXPECT_FALSE(world.IsAlive(playing)) << "the previous state is gone in the same run";
    ASSERT_EQ(States().size(), 1u);
    EXPECT_TRUE(Is<RoundFailedState>(States()[0]));
}

TEST_F(StateFlowTest, AStateCreatedBetweenRunsIsEnteredInTheNextRun) {
    Build();
    Step();
    const platform::ecs::Entity loading = States().at(0);
    // Two states exist side by side from here until the next run, when the cleanup removes the one
    // without an entry marker.
    const platform::ecs::Entity playing = StateFactory::CreateState<GamePlayState>(world);
    EXPECT_TRUE(world.IsAlive(loading)) << "nothing happens until the group runs";
    Step();
    EXPECT_EQ(screens, (std::vector<Screen>{{0, MainScreens::GamePlay}}));
    EXPECT_FALSE(world.IsAlive(loading));
    EXPECT_TRUE(Is<GamePlayState>(playing));
}

TEST_F(StateFlowTest, TwoStatesCreatedInOneRunAreBothEnteredAndBothLiveUntilTheNextState) {
    Build();
    StartRound();
    gameplay = [](platform::ecs::World& w) {
        StateFactory::CreateState<RoundCompletedState>(w);
        StateFactory::CreateState<RoundFailedState>(w);
    };
    Step();
    gameplay = nullptr;
    // The completed screen comes first because its handler stands before the failed one in the
    // group.
    EXPECT_EQ(screens, (std::vector<Screen>{{0, MainScreens::RoundCompleted},
                                            {0, MainScreens::RoundFailed}}));
    const std::vector<platform::ecs::Entity> both = States();
    ASSERT_EQ(both.size(), 2u);
    // Runs in which no state is entered must leave both alive. By now neither has an entry marker,
    // so a cleanup that went by the missing marker alone would delete them.
    for (int run = 0; run < 3; ++run) {
        Step();
    }
    for (platform::ecs::Entity state : both) {
        EXPECT_TRUE(Is<RoundCompletedState>(state) || Is<RoundFailedState>(state));
    }
    // Exactly one of the two is the completed state, in whichever order the pool lists them.
    EXPECT_NE(Is<RoundCompletedState>(both[0]), Is<RoundCompletedState>(both[1]));

    StateFactory::CreateState<NextLevelState>(world);
    Step();
    EXPECT_FALSE(world.IsAlive(both[0]));
    EXPECT_FALSE(world.IsAlive(both[1]));
    EXPECT_EQ(States().size(), 1u);
}

TEST_F(StateFlowTest, RestartingTheRoundLeavesOnlyTheNewNextLevelState) {
    runtime->Prefs().SetInt("qv_current_level", 2);
    Build();
    StartRound();
    // The restart state only passes control on: its handler puts a NextLevelState in its place,
    // and the next-level handler, later in the same run, requests the saved level 2 again.
    const platform::ecs::Entity restart = StateFactory::CreateState<RestartRoundState>(world);
    Step();
    EXPECT_FALSE(world.IsAlive(restart));
    ASSERT_EQ(States().size(), 1u);
    EXPECT_TRUE(Is<NextLevelState>(States()[0]));
    EXPECT_EQ(levelRequests, std::vector<int>{2}) << "the next-level effects in the same run";
    EXPECT_EQ(screens, (std::vector<Screen>{{0, -100}}));

    Step();
    EXPECT_EQ(States().size(), 1u);
    EXPECT_TRUE(levelRequests.empty());
}

TEST_F(StateFlowTest, CompletingARoundPaysTheRewardAndSavesTheNextLevelAtOnce) {
    runtime->Prefs().SetInt("qv_current_level", 4);
    runtime->Prefs().SetInt("c_wallet_0", 10);
    Build();
    StartRound();
    // The reward gathers in the round wallet and reaches the player on completion: 10 + 25 = 35.
    // The level goes from 4 to 5 in the same handler.
    wallets->AddRoundReward(25);
    gameplay = [](platform::ecs::World& w) { StateFactory::CreateState<RoundCompletedState>(w); };
    Step();
    gameplay = nullptr;
    EXPECT_EQ(screens, (std::vector<Screen>{{0, MainScreens::RoundCompleted}}));
    EXPECT_EQ(wallets->Player().Amount(), 35);
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 5);
    EXPECT_EQ(committed->GetInt("qv_current_level", -1), 5) << "written to disk at once";
    EXPECT_EQ(committed->GetInt("c_wallet_0", -1), 35);

    // The state is still alive in this run but its entry marker is gone, so the level must not be
    // raised to 6.
    Step();
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 5) << "counted once";

    StateFactory::CreateState<NextLevelState>(world);
    Step();
    EXPECT_EQ(levelRequests, std::vector<int>{5});
    EXPECT_EQ(wallets->RoundReward().Amount(), 0);
}

TEST_F(StateFlowTest, TheRewardAndTheNextLevelReachTheDiskInOneCommit) {
    runtime->Prefs().SetInt("c_wallet_0", 10);
    Build();
    StartRound();
    wallets->AddRoundReward(25);
    // Counted after StartRound(), so commits made while loading and starting are left out. Just
    // the completing run may add one, which means a stop between saving the reward and saving the
    // level cannot split them.
    const int64_t before = runtime->Prefs().CommitCount();
    StateFactory::CreateState<RoundCompletedState>(world);
    Step();
    EXPECT_EQ(runtime->Prefs().CommitCount(), before + 1);
    EXPECT_EQ(committed->GetInt("c_wallet_0", -1), 35);
    // No level was saved beforehand, so the round is played at 0 and 1 is stored.
    EXPECT_EQ(committed->GetInt("qv_current_level", -1), 1);
}

// However the round is reported complete again before the next level loads, it was paid and
// counted already.
TEST_F(StateFlowTest, ASecondCompletionBeforeTheNextLevelPaysAndCountsNothing) {
    runtime->Prefs().SetInt("qv_current_level", 2);
    Build();
    StartRound();
    wallets->AddRoundReward(25);
    StateFactory::CreateState<RoundCompletedState>(world);
    Step();
    // A new entity with its own entry marker, so the handler does run again. It has to notice that
    // this round is settled: the wallet stays at 25 and the level at 3.
    StateFactory::CreateState<RoundCompletedState>(world);
    Step();
    EXPECT_EQ(wallets->Player().Amount(), 25);
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 3);
    EXPECT_EQ(committed->GetInt("qv_current_level", -1), 3);

    // Entering the next level opens a new round for payment, so the 5 earned there makes 25 + 5 =
    // 30 and the level moves from 3 to 4.
    StateFactory::CreateState<NextLevelState>(world);
    Step();
    StartRound();
    wallets->AddRoundReward(5);
    StateFactory::CreateState<RoundCompletedState>(world);
    Step();
    EXPECT_EQ(wallets->Player().Amount(), 30) << "the next round is paid again";
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 4);
}

TEST_F(StateFlowTest, AGameQuitOnTheCompletedScreenResumesAtTheNextLevel) {
    runtime->Prefs().SetInt("qv_current_level", 1);
    Build();
    StartRound();
    StateFactory::CreateState<RoundCompletedState>(world);
    Step();
    // Imitates a restart of the game: the systems go first, then the world's entities, then the
    // static level number. After that the 2 requested below can come only from the saved
    // preferences.
    group->Destroy();
    group.reset();
    world.Clear();
    ProgressionInfo::CurrentLevel = 0;

    Build();
    Step();
    EXPECT_EQ(levelRequests, std::vector<int>{2});
}

TEST_F(StateFlowTest, FailingARoundKeepsTheLevel) {
    runtime->Prefs().SetInt("qv_current_level", 4);
    Build();
    StartRound();
    wallets->AddRoundReward(25);
    StateFactory::CreateState<RoundFailedState>(world);
    Step();
    EXPECT_EQ(screens, (std::vector<Screen>{{0, MainScreens::RoundFailed}}));
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 4);
    EXPECT_EQ(runtime->Prefs().GetInt("qv_current_level", -1), 4);
    EXPECT_EQ(wallets->Player().Amount(), 0) << "no reward for a failed round";

    // Leaving the failed screen requests level 4 once more, so a failed round is played again.
    StateFactory::CreateState<NextLevelState>(world);
    Step();
    EXPECT_EQ(levelRequests, std::vector<int>{4});
}

TEST_F(StateFlowTest, TheFactoryMakesAStateEntityOfTheKindWithTheEntryMarker) {
    // Build() is not needed, as the factory works on a bare world. The three components are the
    // kind, the shared GameState and the entry marker.
    const platform::ecs::Entity entity = StateFactory::CreateState<RoundFailedState>(world);
    EXPECT_EQ(world.ComponentCount(entity), 3);
    EXPECT_TRUE(world.Has<RoundFailedState>(entity));
    EXPECT_TRUE(world.Has<GameState>(entity));
    EXPECT_TRUE(world.Has<StateEnter>(entity));
}

}  // namespace
}  // namespace Modules::Core
