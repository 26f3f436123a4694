// Completing a level once enough civilians are counted or once its last zone opens, setting
// the level's zones back to full price first, and the save when the game layer ends.
#include "game/composition/round_flow.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "arcade_mechanic/interactive_zones/unlockables_config.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/persistence/int_array_prefs.h"
#include "arcade_mechanic/persistence/save_components.h"
#include "arcade_mechanic/persistence/save_systems.h"
#include "core/game_states/game_states.h"
#include "core/level_loading/progression_info.h"
#include "game/civilians/civilian_components.h"
#include "game/civilians/civilian_signals.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/player/player_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "game/items/inventory_view.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "game/unsafe_zones/danger_zone_mask_ui.h"
#include "game/unsafe_zones/unsafe_zone_components.h"
#include "platform/log/log.h"
#include "support/runtime_fixture.h"

namespace Modules::MV {
namespace {

using ArcadeIdleMechanic::IdleGameSaveLoader;
using ArcadeIdleMechanic::UnlockedSignal;
using platform::ecs::Entity;

// Drives the idle save, the level completion and the exit save in one small group and checks when
// a round counts as complete. A test puts a state, zones or a counted civilian into the world,
// runs the group and then reads the states, the panel's calls and the stored costs. When the level
// has zones, completion takes two runs: the first resets their costs and asks for a save, and the
// second writes the save and then completes the round. The current level and the save loader are
// shared by the whole process, so they are reset after a test.
class RecordingPanel final : public IInventoryPanel {
public:
    std::vector<std::pair<int, int>> counters;
    // Keeps the calls in order, so a test sees both the values and how often the panel was
    // updated.
    void SetCivilianCounter(int value, int maxCount) override {
        counters.emplace_back(value, maxCount);
    }
};

class RoundCompletionTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Run();
        player = std::make_shared<Player::PlayerConfig>();
        player->_saveCivilianCount = 3;
        config._playerConfig = platform::AssetRef<Player::PlayerConfig>{"player", player};
        progress = std::make_unique<PlayerProgress>();
        // The panel is reached through this entity. The view holds a plain pointer to the
        // fixture's panel, so the panel has to outlive its use by the group.
        world.Add<InventoryView>(world.NewEntity()).View = &panel;
    }
    void TearDown() override {
        // The group goes first, while the level number and the loader's costs are still those of
        // the test.
        group.reset();
        Core::ProgressionInfo::CurrentLevel = 0;
        IdleGameSaveLoader::Instance().ResetForTests();
    }
    // The idle save runs first, as the arcade mechanic's group runs before the game layer's.
    void Build() {
        // Because the save runs before the completion check, a save requested by
        // LevelCompleteProcessing is written only in the next run. The one-frame components are
        // registered after the systems, so a signal added by a test is seen in one run and gone at
        // its end. Init comes last, as the systems need the injected config and record by then.
        group = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        group->Add<ArcadeIdleMechanic::SaveIdleGame>()
            .Add<LevelCompleteProcessing>()
            .Add<GameExit>()
            .OneFrame<CivilianIncrementCounterSignal>()
            .OneFrame<UnlockedSignal>();
        group->Inject(config).Inject(*progress);
        group->Init();
    }
    // Raises only the signal; it does not add to the count. A test sets collectedCivilianCount
    // itself, as if the civilian were already included.
    void CountCivilian() { world.Add<CivilianIncrementCounterSignal>(world.NewEntity()); }
    size_t Completions() { return world.GetPool<Core::RoundCompletedState>().Count(); }

    // Five zones have prices; `saved` are their remaining costs in the store.
    void SaveCosts(const std::vector<int>& saved) {
        // All five zones get the same parameters, so the differences a test sees come from the
        // saved costs alone.
        for (int id = 0; id < 5; ++id) {
            unlockables._unlockableParameters[id] = {ArcadeIdleMechanic::ResourceType::Money, 10,
                                                     2};
        }
        ArcadeIdleMechanic::IntArrayPrefs::Set(
            Run().Prefs(), ArcadeIdleMechanic::SavePaths::UnlockablesRemainingCosts(), saved);
        // The loader is a single shared object, so what it holds is dropped before it reads the
        // new values; the store must be written by then.
        IdleGameSaveLoader::Instance().ResetForTests();
        IdleGameSaveLoader::Instance().Load(&unlockables, nullptr);
    }
    // Reads the costs from the store, not from the loader. The -7 occurs in no expected list, so
    // it cannot be mistaken for a cost that was really saved.
    std::vector<int> StoredCosts() {
        return ArcadeIdleMechanic::IntArrayPrefs::Get(
            Run().Prefs(), ArcadeIdleMechanic::SavePaths::UnlockablesRemainingCosts(), -7, 0);
    }
    // Reads the costs the loader holds in memory. Between the run that resets them and the run
    // that saves them they differ from StoredCosts.
    std::vector<int> HeldCosts() {
        std::vector<int> costs;
        for (int id = 0; id < 5; ++id) {
            costs.push_back(IdleGameSaveLoader::Instance().GetRemainingCost(id));
        }
        return costs;
    }
    // A zone of the level, locked (waiting for payments) or open.
    Entity AddZone(int id, bool locked) {
        Entity zone = world.NewEntity();
        world.Add<UnlockableZones::Unlockable>(zone).Id = id;
        // Whether a zone is locked depends on this component alone; the saved cost is not looked
        // at here, so a test has to keep the two in step.
        if (locked) {
            world.Add<UnlockableZones::UnlockProgress>(zone);
        }
        return zone;
    }
    // What the zone's view does when it opens: the progress goes, the signal says when.
    void Open(Entity zone, bool duringGameplay) {
        // Both steps are needed: without the removal the zone would still count as locked, and
        // without the signal the completion would not notice the opening. The signal lasts until
        // the end of the next run.
        world.Del<UnlockableZones::UnlockProgress>(zone);
        world.GetOrAdd<UnlockedSignal>(zone).UnlockedDuringGameplay = duringGameplay;
    }

    ArcadeIdleMechanic::UnlockablesConfig unlockables;

    std::shared_ptr<Player::PlayerConfig> player;
    GameConfig config;
    std::unique_ptr<PlayerProgress> progress;
    RecordingPanel panel;
    platform::ecs::World world{"Game"};
    // Declared last, so it is destroyed before the world, the config and the record that it refers
    // to.
    std::unique_ptr<platform::ecs::Systems> group;
};

TEST_F(RoundCompletionTest, ACountedCivilianThatReachesTheGoalCompletesTheRound) {
    // The level number is the index of the level's record, so the record list grows to three
    // entries, 0 to 2, as the saved text below shows.
    Core::ProgressionInfo::CurrentLevel = 2;
    Build();
    Core::StateFactory::CreateState<Core::GamePlayState>(world);
    progress->GetCurrentLevelData().collectedCivilianCount = 2;
    CountCivilian();
    group->Run();
    // The signal alone is not enough, as the count of 2 is below the goal of 3. It is gone after
    // this run, so the next try has to raise it again.
    EXPECT_EQ(Completions(), 0u) << "two of three";

    platform::LogCapture log;
    progress->GetCurrentLevelData().collectedCivilianCount = 3;
    CountCivilian();
    group->Run();
    // One run is enough here: the level has no zones, so there are no costs to write before the
    // round may complete.
    ASSERT_EQ(Completions(), 1u);
    platform::ecs::Entity state = world.GetPool<Core::RoundCompletedState>().Entities()[0];
    // StateEnter is not registered as a one-frame component in this small group, so it can still
    // be seen after the run.
    EXPECT_TRUE(world.Has<Core::StateEnter>(state));
    EXPECT_EQ(progress->Data.levelData.at(2).collectedCivilianCount, 0);
    // A single update: the count starts over at 0 while the goal stays 3.
    EXPECT_EQ(panel.counters, (std::vector<std::pair<int, int>>{{0, 3}}));
    EXPECT_EQ(log.Count(platform::LogLevel::Info, ">>> LEVEL COMPLETE "), 1);
    // The record is saved in the same run and after the count was set back, which is why level 2
    // is stored with 0 and not 3.
    EXPECT_EQ(
        Run().Prefs().GetString("MV.PlayerData"),
        R"({"levelData":[{"savedCivilians":[],"collectedCivilianRescueCoinsCount":0,"collectedCivilianCount":0,"chests":{"openedUids":[]},"waves":{"completedUids":[]}},{"savedCivilians":[],"collectedCivilianRescueCoinsCount":0,"collectedCivilianCount":0,"chests":{"openedUids":[]},"waves":{"completedUids":[]}},{"savedCivilians":[],"collectedCivilianRescueCoinsCount":0,"collectedCivilianCount":0,"chests":{"openedUids":[]},"waves":{"completedUids":[]}}],"tutorialCurrentId":0})");
}

// The last civilian may be counted while a fight goes on (a rescue thanks for a moment before it
// counts, and the dark or a wave can catch the player meanwhile). The holds, the dark overlay
// and the fight's buttons outlive the level, so the next level would start frozen and dark.
TEST_F(RoundCompletionTest, AFightGoingOnWhenTheRoundCompletesEndsWithIt) {
    struct Case {
        const char* name;
        bool wave;  // a placed wave runs besides the fight in the dark
    };
    const Case cases[] = {{"a fight in the dark", false}, {"a wave and the dark", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the state, the holds and the signals of the previous case. The entity with the
        // panel goes too, so it is added again before the group is built.
        world.Clear();
        world.Add<InventoryView>(world.NewEntity()).View = &panel;
        Build();
        Core::StateFactory::CreateState<Core::GamePlayState>(world);
        platform::SceneObject& object = AddObject("DangerZoneMask");
        auto& mask = object.AddComponent<UnsafeZones::DangerZoneMaskUI>();
        mask._canvasGroup = &object.AddComponent<platform::CanvasGroup>();
        // Init ties the mask to the world, so that the completion can find it there and hide it.
        mask.Init(world, world.NewEntity());
        mask.Show();
        // The first hold stands for the fight in the dark and the second, below, for the wave.
        // Both must go, so removing just one would fail the wave case.
        world.Add<Player::MovingDisabled>(world.NewEntity());
        if (c.wave) {
            world.Add<Player::MovingDisabled>(world.NewEntity());
            Entity wave = world.NewEntity();
            world.Add<Enemies::Wave>(wave);
            world.Add<Enemies::WaveRunningTag>(wave);
        }
        // Set again in each case, because completing the round in the case before put it back to
        // 0.
        progress->GetCurrentLevelData().collectedCivilianCount = 3;
        CountCivilian();
        group->Run();
        ASSERT_EQ(Completions(), 1u);
        EXPECT_EQ(world.GetPool<Player::MovingDisabled>().Count(), 0u) << "free to walk";
        EXPECT_FALSE(mask.IsShowed()) << "the overlay lifts";
        // The buttons are hidden only when a wave was running; the fight in the dark alone must
        // not raise the signal.
        EXPECT_EQ(world.GetPool<Ultimates::UltimateViewHideSignal>().Count(), c.wave ? 1u : 0u)
            << "the wave's ultimate buttons go";
        // The group is dropped before the next case clears the world under it.
        group.reset();
    }
}

TEST_F(RoundCompletionTest, TheGoalIsCheckedOnlyInFramesThatCountACivilian) {
    Build();
    Core::StateFactory::CreateState<Core::GamePlayState>(world);
    // The count of 5 is already past the goal of 3, so only the missing signal holds the
    // completion back. With the signal the round completes, which also shows that the goal is a
    // minimum and not an exact match.
    progress->GetCurrentLevelData().collectedCivilianCount = 5;
    for (int run = 0; run < 3; ++run) {
        group->Run();
    }
    EXPECT_EQ(Completions(), 0u);
    EXPECT_EQ(progress->GetCurrentLevelData().collectedCivilianCount, 5);
    CountCivilian();
    group->Run();
    EXPECT_EQ(Completions(), 1u);
}

TEST_F(RoundCompletionTest, NothingCompletesOutsideTheGameplayState) {
    Build();
    Core::StateFactory::CreateState<Core::NextLevelState>(world);
    progress->GetCurrentLevelData().collectedCivilianCount = 3;
    CountCivilian();
    group->Run();
    EXPECT_EQ(Completions(), 0u);
    // Besides not completing, the system must leave the count alone, so that the civilians are
    // still there once play begins.
    EXPECT_EQ(progress->GetCurrentLevelData().collectedCivilianCount, 3);
    EXPECT_TRUE(panel.counters.empty());
}

TEST_F(RoundCompletionTest, TheGoalIsReadFromThePlayerConfigWhenTheGroupStarts) {
    player->_saveCivilianCount = 1;
    Build();
    // Changed after Init on purpose. If the goal were read during the run, a count of 1 would fall
    // short of 9 and nothing would complete.
    player->_saveCivilianCount = 9;
    Core::StateFactory::CreateState<Core::GamePlayState>(world);
    progress->GetCurrentLevelData().collectedCivilianCount = 1;
    CountCivilian();
    group->Run();
    EXPECT_EQ(Completions(), 1u);
    EXPECT_EQ(panel.counters, (std::vector<std::pair<int, int>>{{0, 1}}));
}

// Level 1 holds zones 0 to 2; zones 3 and 4 belong to another level.
TEST_F(RoundCompletionTest,
       TheLastZoneOpeningDuringPlayCompletesTheRoundOnceTheLevelIsSavedUnpaid) {
    // The costs of 7 and 9 belong to zones that get no entity here, so they show whether the reset
    // keeps to the zones in the world. Zones 0 and 1 are paid, and zone 2 still lacks 4.
    SaveCosts({0, 0, 4, 7, 9});
    Build();
    Core::StateFactory::CreateState<Core::GamePlayState>(world);
    AddZone(0, false);
    AddZone(1, false);
    Entity last = AddZone(2, true);
    group->Run();
    EXPECT_EQ(Completions(), 0u) << "a zone is still locked";

    platform::LogCapture log;
    Open(last, true);
    group->Run();
    EXPECT_EQ(log.Count(platform::LogLevel::Info, ">>> LEVEL COMPLETE "), 1);
    // A cost of -1 stands for a zone with no payment recorded, which sells at full price again; 0
    // would mean it is paid off.
    EXPECT_EQ(HeldCosts(), (std::vector<int>{-1, -1, -1, 7, 9})) << "the level's zones only";
    EXPECT_EQ(world.GetPool<ArcadeIdleMechanic::SaveIdleGameTag>().Count(), 1u);
    // In this run the save system had its turn before the reset, so the request is still waiting
    // and the store keeps the old costs.
    EXPECT_EQ(Completions(), 0u) << "not before the save is written";
    EXPECT_EQ(StoredCosts(), (std::vector<int>{0, 0, 4, 7, 9}));

    // Now the save system writes the new costs first, and the completion check after it finds the
    // request served and enters the completed state.
    group->Run();
    EXPECT_EQ(StoredCosts(), (std::vector<int>{-1, -1, -1, 7, 9}));
    ASSERT_EQ(Completions(), 1u);
    EXPECT_TRUE(
        world.Has<Core::StateEnter>(world.GetPool<Core::RoundCompletedState>().Entities()[0]));
    // A further run must not complete the round again or repeat the message; the opening signal
    // was removed at the end of its own run.
    group->Run();
    EXPECT_EQ(Completions(), 1u);
    EXPECT_EQ(log.Count(platform::LogLevel::Info, ">>> LEVEL COMPLETE "), 1);
}

TEST_F(RoundCompletionTest, CompletingByCiviliansAlsoSetsTheLevelsZonesBackToFullPrice) {
    // Zone 1 still lacks 3 and stays locked, which would stop a completion by zones. Reaching the
    // civilian goal completes the round all the same.
    SaveCosts({0, 3, -1, -1, -1});
    Build();
    Core::StateFactory::CreateState<Core::GamePlayState>(world);
    AddZone(0, false);
    AddZone(1, true);
    progress->GetCurrentLevelData().collectedCivilianCount = 3;
    CountCivilian();
    group->Run();
    // As the level has zones, the completion waits one run for the save, unlike in the test with
    // civilians and no zones.
    EXPECT_EQ(Completions(), 0u);
    group->Run();
    EXPECT_EQ(StoredCosts(), (std::vector<int>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(Completions(), 1u);
}

// One set of circumstances for a zone that opens without ending the round. Its name also becomes
// part of the test's name.
struct ZoneCase {
    const char* name;
    bool stillLocked;     // a second zone of the level waits for payments
    bool duringGameplay;  // the zone opened in play, not as the level loaded
    bool captive;         // a civilian waits in the level
    // False puts the world into the next-level state instead.
    bool gamePlay;
};

class ZonesThatDoNotComplete : public RoundCompletionTest,
                               public ::testing::WithParamInterface<ZoneCase> {};

// In each case a single condition stands in the way while the others would allow the completion,
// so a failure points to the check that is missing.
TEST_P(ZonesThatDoNotComplete, TheRoundGoesOnAndNothingIsReset) {
    const ZoneCase& param = GetParam();
    // The costs 0 and 5 differ from the -1 of a reset, so an unwanted reset of zone 0 or zone 1
    // would be visible in the final check.
    SaveCosts({0, 5, -1, -1, -1});
    Build();
    if (param.gamePlay) {
        Core::StateFactory::CreateState<Core::GamePlayState>(world);
    } else {
        Core::StateFactory::CreateState<Core::NextLevelState>(world);
    }
    Entity zone = AddZone(0, true);
    if (param.stillLocked) {
        AddZone(1, true);
    }
    if (param.captive) {
        world.Add<HeldCaptiveStateTag>(world.NewEntity());
    }
    platform::LogCapture log;
    Open(zone, param.duringGameplay);
    // Completing takes two runs when there are zones, so a single run could miss a round that was
    // about to end.
    for (int run = 0; run < 3; ++run) {
        group->Run();
    }
    EXPECT_EQ(Completions(), 0u);
    EXPECT_EQ(log.Count(platform::LogLevel::Info, ">>> LEVEL COMPLETE "), 0);
    EXPECT_EQ(HeldCosts(), (std::vector<int>{0, 5, -1, -1, -1}));
}

// The last argument names the tests after their case. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZonesThatDoNotComplete,
    ::testing::Values(ZoneCase{"AnotherZoneIsStillLocked", true, true, false, true},
                      ZoneCase{"TheZoneOpenedAsTheLevelLoaded", false, false, false, true},
                      ZoneCase{"ACaptiveCivilianWaits", false, true, true, true},
                      ZoneCase{"NotInTheGameplayState", false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundCompletionTest, TearingTheGroupDownSavesTheRecord) {
    Build();
    // Changed in memory only, so the 6 in the store below must come from tearing the group down.
    progress->Data.tutorialCurrentId = 6;
    platform::LogCapture log;
    group->Destroy();
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Player progress saved"), 1);
    // The level list is empty because this test never asks for the current level's data, and so no
    // level record was made.
    EXPECT_EQ(Run().Prefs().GetString("MV.PlayerData"),
              R"({"levelData":[],"tutorialCurrentId":6})");
}

}  // namespace
}  // namespace Modules::MV
