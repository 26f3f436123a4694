// Level number to level: the list order first, then loops, random picks or persisted shuffled
// cycles; the saved level number and the spawn lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/level_loading/levels_collection.h"
#include "core/level_loading/progression_info.h"
#include "core/level_loading/random_id_shuffle.h"
#include "platform/log/log.h"
#include "support/runtime_fixture.h"

namespace Modules::Core {
namespace {

// Asks level lists for entries by level number and checks the order they come in, what they write
// to the preference store, and what a list rebuilt from that store gives back. MakeLevels stands
// for a restart: each call makes a new list over the same store, so only stored values carry over.
// The middle tests drive RandomIDShuffle directly with planted keys, good and damaged. The last
// ones cover the static level number and spawn lock, which outlive a test and are therefore reset
// after each.
const std::vector<std::string> kFive = {"L0", "L1", "L2", "L3", "L4"};

class LevelListsTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Run();
    }
    platform::PreferenceStore& Prefs() { return Run().Prefs(); }

    // A fresh list over the store, as a new start of the game scene makes it.
    std::unique_ptr<LevelsCollection> MakeLevels(OverfillStrategy strategy, int shuffleStartId,
                                                 std::vector<std::string> levels = kFive) {
        auto collection = std::make_unique<LevelsCollection>();
        // The fields are set before Init, because Init rejects an empty list and corrects a
        // shuffle start beyond the end.
        collection->_overfillStrategy = strategy;
        collection->_shuffleStartId = shuffleStartId;
        collection->Levels = std::move(levels);
        collection->Init();
        return collection;
    }
};

// The shuffled cycles for n = 5 and a shuffle start of 2: the first five levels in list order,
// then cycles of three over entries 2 to 4.
TEST_F(LevelListsTest, ShuffledPlaysTheListInOrderThenCyclesOverTheEntriesFromTheShuffleStart) {
    auto levels = MakeLevels(OverfillStrategy::Shuffled, 2);
    for (int id = 0; id < 5; ++id) {
        EXPECT_EQ(levels->Get(id), kFive[id]) << "level " << id;
    }
    std::string previous = levels->Get(4);
    for (int cycle = 0; cycle < 60; ++cycle) {
        std::vector<std::string> played;
        for (int i = 0; i < 3; ++i) {
            // Cycle 0 covers levels 5 to 7, cycle 1 covers 8 to 10, and so on. Levels have to be
            // asked for in this order for the cycles to follow each other as in play.
            played.push_back(levels->Get(5 + cycle * 3 + i));
        }
        EXPECT_NE(played.front(), previous) << "cycle " << cycle << " repeats the last level";
        // The sorted copy shows that each entry came up once; played itself keeps its order, since
        // its last entry is needed for the next cycle.
        std::vector<std::string> sorted = played;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{"L2", "L3", "L4"})) << "cycle " << cycle;
        previous = played.back();
    }
}

// Every fresh start (nothing stored yet) draws its own order; the level after the last one
// of the list must still differ from it.
TEST_F(LevelListsTest, TheFirstShuffledLevelNeverRepeatsTheLastLevelOfTheList) {
    for (int start = 0; start < 200; ++start) {
        // Without this the second pass would resume the stored position instead of drawing a fresh
        // order.
        Prefs().DeleteAll();
        auto levels = MakeLevels(OverfillStrategy::Shuffled, 2);
        ASSERT_EQ(levels->Get(4), "L4");
        // With even draws and no such rule, L4 would open about one start in three, so 200 starts
        // would hardly pass by luck.
        ASSERT_NE(levels->Get(5), "L4") << "fresh start " << start;
    }
}

// The pool is A and B, and the list itself ends with B. A cycle may not open with the entry just
// played, so it has to be A then B each time: level 3 is A, level 4 is B, level 5 is A again.
TEST_F(LevelListsTest, ACycleOfTwoNeverStartsWithTheLevelThatEndedThePreviousOne) {
    auto levels = MakeLevels(OverfillStrategy::Shuffled, 1, {"T", "A", "B"});
    std::string previous = levels->Get(2);
    for (int id = 3; id < 3 + 2 * 100; id += 2) {
        const std::string first = levels->Get(id);
        const std::string second = levels->Get(id + 1);
        EXPECT_NE(first, previous) << "level " << id;
        EXPECT_NE(first, second);
        EXPECT_NE(first, "T") << "entries before the shuffle start never return";
        previous = second;
    }
}

// With start 4 in a list of five the pool holds one entry, so a repeat cannot be avoided. The list
// has to give it out again and not search for a different one.
TEST_F(LevelListsTest, ACycleOfOneRepeatsItsOnlyEntry) {
    auto levels = MakeLevels(OverfillStrategy::Shuffled, 4);
    for (int id = 5; id < 12; ++id) {
        EXPECT_EQ(levels->Get(id), "L4");
    }
}

// Replaying a level number (a failed round) gives the same level, in the same run and after a
// restart that rebuilds the list from the store; the store holds the shuffle position and the
// entry at it.
TEST_F(LevelListsTest, ReplayingALevelNumberGivesTheSameLevelAlsoAfterARestart) {
    // The numbers sit at different places in the cycles: 5, 6 and 7 fill the first, 8 opens the
    // second, and 13 ends the third.
    for (int replayed : {5, 6, 7, 8, 13}) {
        Prefs().DeleteAll();
        auto levels = MakeLevels(OverfillStrategy::Shuffled, 2);
        // Plays up to the replayed level, so that later cycles are reached the way a player
        // reaches them.
        for (int id = 5; id < replayed; ++id) {
            levels->Get(id);
        }
        const std::string first = levels->Get(replayed);
        // Asking twice must not move the shuffle on; a failed round would otherwise change the
        // level.
        EXPECT_EQ(levels->Get(replayed), first) << "replay of level " << replayed;
        EXPECT_EQ(Prefs().GetInt("M_QV_SHUFFLE_last_id_value_levels_collection_a", -1),
                  replayed - 2);
        const int64_t value = Prefs().GetInt("M_QV_SHUFFLE_last_value_levels_collection_a", -1);
        // The stored value counts from the shuffle start, so 2 is added to get the list index: a
        // stored 0 means L2 and a stored 2 means L4.
        EXPECT_EQ(kFive.at(static_cast<size_t>(value + 2)), first);

        // A rebuilt order is random apart from the saved entry, so one restart could match by
        // luck; five make that unlikely.
        for (int restart = 0; restart < 5; ++restart) {
            auto restarted = MakeLevels(OverfillStrategy::Shuffled, 2);
            // Read before Get, so the position must come from the store and not from the request
            // that follows.
            EXPECT_EQ(restarted->randomIDShuffle->Current, replayed - 2);
            EXPECT_EQ(restarted->Get(replayed), first)
                << "level " << replayed << " after restart " << restart;
        }
    }
}

// Levels 0 to 4 come straight from the list, so asking for them must leave no shuffle position
// behind.
TEST_F(LevelListsTest, TheListInOrderWritesNoShuffleKeys) {
    auto levels = MakeLevels(OverfillStrategy::Shuffled, 2);
    for (int id = 0; id < 5; ++id) {
        levels->Get(id);
    }
    EXPECT_FALSE(Prefs().HasKey("M_QV_SHUFFLE_last_id_value_levels_collection_a"));
    EXPECT_FALSE(Prefs().HasKey("M_QV_SHUFFLE_last_value_levels_collection_a"));
}

TEST_F(LevelListsTest, AfterARestartTheCycleGoesOnOverTheSameEntries) {
    auto levels = MakeLevels(OverfillStrategy::Shuffled, 2);
    levels->Get(6);
    auto restarted = MakeLevels(OverfillStrategy::Shuffled, 2);
    const std::set<std::string> pool = {"L2", "L3", "L4"};
    // Only membership is checked: the order after a restart is drawn anew, but L0 and L1 must stay
    // out.
    for (int id = 6; id < 30; ++id) {
        EXPECT_TRUE(pool.count(restarted->Get(id))) << "level " << id;
    }
}

TEST_F(LevelListsTest, SceneListsAlwaysShuffleAndKeepTheirOwnKeys) {
    AdditiveSceneModeSpawnConfig scenes;
    scenes._shuffleStartId = 1;
    scenes.SceneNames = {"intro", "a", "b", "c"};
    scenes.Init();
    EXPECT_EQ(scenes.GetWithShuffle(0), "intro");
    EXPECT_EQ(scenes.GetWithShuffle(3), "c");
    std::set<std::string> cycle;
    // Four names with a shuffle start of 1: levels 0 to 3 follow the list, and 4 to 6 form the
    // first cycle over a, b and c.
    for (int id = 4; id < 7; ++id) {
        cycle.insert(scenes.GetWithShuffle(id));
    }
    EXPECT_EQ(cycle, (std::set<std::string>{"a", "b", "c"}));
    // Level 6 was the last one asked for, so this is a replay. Its stored position is 6 - 1 = 5,
    // and the stored value plus 1 is its index in SceneNames.
    const std::string last = scenes.GetWithShuffle(6);
    EXPECT_EQ(Prefs().GetInt("M_QV_SHUFFLE_last_id_value_levels_collection_s", -1), 5);
    EXPECT_EQ(scenes.SceneNames.at(static_cast<size_t>(
                  Prefs().GetInt("M_QV_SHUFFLE_last_value_levels_collection_s") + 1)),
              last);
    // The two kinds of list differ in the last letter of their keys, so one cannot overwrite the
    // place of the other.
    EXPECT_FALSE(Prefs().HasKey("M_QV_SHUFFLE_last_id_value_levels_collection_a"));

    AdditiveSceneModeSpawnConfig restarted;
    restarted._shuffleStartId = 1;
    restarted.SceneNames = scenes.SceneNames;
    restarted.Init();
    EXPECT_EQ(restarted.GetWithShuffle(6), last);
}

// The shuffle start of 2 has no effect here: the index is the level number modulo 3, so level 7
// gives entry 1, which is B.
TEST_F(LevelListsTest, LoopWrapsAroundTheWholeList) {
    auto levels = MakeLevels(OverfillStrategy::Loop, 2, {"A", "B", "C"});
    const std::vector<std::string> expected = {"A", "B", "C", "A", "B", "C", "A", "B"};
    for (int id = 0; id < static_cast<int>(expected.size()); ++id) {
        EXPECT_EQ(levels->Get(id), expected[id]) << "level " << id;
    }
}

TEST_F(LevelListsTest, PureRandomPlaysTheListInOrderThenAnyEntry) {
    auto levels = MakeLevels(OverfillStrategy::PureRandom, 2, {"A", "B", "C"});
    EXPECT_EQ(levels->Get(0), "A");
    EXPECT_EQ(levels->Get(1), "B");
    EXPECT_EQ(levels->Get(2), "C");
    std::set<std::string> seen;
    // With even draws, a given entry would stay unseen in all 200 with a chance of (2/3)^200, so a
    // failure points to an entry left out of the draw.
    for (int draw = 0; draw < 200; ++draw) {
        seen.insert(levels->Get(3 + draw));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"})) << "entries before the start included";
}

TEST_F(LevelListsTest, AShuffleStartAtOrPastTheEndOfTheListCountsAsZero) {
    // A start of 3 equals the list size and would leave an empty pool; 4 and 9 lie beyond it.
    for (int start : {3, 4, 9}) {
        auto levels = MakeLevels(OverfillStrategy::Shuffled, start, {"A", "B", "C"});
        // Init changes the field itself, so later readers see the corrected start.
        EXPECT_EQ(levels->_shuffleStartId, 0) << "start " << start;
        std::set<std::string> cycle;
        for (int id = 3; id < 6; ++id) {
            cycle.insert(levels->Get(id));
        }
        EXPECT_EQ(cycle, (std::set<std::string>{"A", "B", "C"})) << "start " << start;
    }
    // The last valid index is kept, even though the pool then holds a single entry.
    auto kept = MakeLevels(OverfillStrategy::Shuffled, 2, {"A", "B", "C"});
    EXPECT_EQ(kept->_shuffleStartId, 2);
}

TEST_F(LevelListsTest, AnEmptyListIsAConfigurationError) {
    LevelsCollection levels;
    EXPECT_THROW(levels.Init(), std::invalid_argument);
    // Get refuses an empty list on its own account, so a caller cannot get past the error by
    // carrying on after Init.
    EXPECT_THROW(levels.Get(0), std::invalid_argument);
    AdditiveSceneModeSpawnConfig scenes;
    EXPECT_THROW(scenes.Init(), std::invalid_argument);
    EXPECT_THROW(scenes.GetWithShuffle(0), std::invalid_argument);
}

TEST_F(LevelListsTest, AStoredShuffleKeepsTheSavedEntryAtTheSavedPosition) {
    Prefs().SetInt("M_QV_SHUFFLE_last_id_value_k", 7);
    Prefs().SetInt("M_QV_SHUFFLE_last_value_k", 2);
    // The rest of the order is random, so the saved entry is checked over ten builds.
    for (int start = 0; start < 10; ++start) {
        RandomIDShuffle shuffle("k", 4);
        EXPECT_EQ(shuffle.Current, 7);
        // Position 7 in cycles of four is slot 7 mod 4 = 3, and the saved entry 2 has to sit
        // there.
        EXPECT_EQ(shuffle.IDS.at(3), 2);
        std::vector<int> sorted = shuffle.IDS;
        std::sort(sorted.begin(), sorted.end());
        // Still each id once: putting the saved entry into its slot must not duplicate it or lose
        // the one that was there.
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
    }
}

// A position without its entry cannot restore the order, so the lone key is ignored and the
// shuffle starts at 0.
TEST_F(LevelListsTest, AShuffleWithOnlyOneStoredKeyStartsAfresh) {
    Prefs().SetInt("M_QV_SHUFFLE_last_id_value_k", 7);
    RandomIDShuffle shuffle("k", 4);
    EXPECT_EQ(shuffle.Current, 0);
}

// 64-bit stored values were cut to 32 bits: 4294967295 became -1.
TEST_F(LevelListsTest, StoredShuffleValuesOutOfRangeAreReportedAndBroughtIntoIt) {
    struct Case {
        const char* name;
        int64_t position;
        int64_t entry;
        int expectedPosition;
        const char* reported;  // empty: nothing is
    };
    // The first row is the control without a report. A position is limited to 0 to 9999 and an
    // entry to 0 to 3 for four ids; each bad row damages just one of the two, so one report is
    // expected.
    const Case cases[] = {
        {"in range", 7, 2, 7, ""},
        {"a 64-bit position", 4294967295LL, 2, ProgressionInfo::kMaxLevel,
         "holds 4294967295, outside 0 to 9999"},
        {"the largest int", 2147483647, 2, ProgressionInfo::kMaxLevel,
         "holds 2147483647, outside 0 to 9999"},
        {"a negative position", -3, 2, 0, "holds -3, outside 0 to"},
        {"the largest 64-bit entry", 7, std::numeric_limits<int64_t>::max(), 7,
         "holds 9223372036854775807, outside 0 to 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().SetInt("M_QV_SHUFFLE_last_id_value_k", c.position);
        Prefs().SetInt("M_QV_SHUFFLE_last_value_k", c.entry);
        platform::LogCapture log;
        RandomIDShuffle shuffle("k", 4);
        EXPECT_EQ(shuffle.Current, c.expectedPosition);
        EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), *c.reported == 0 ? 0 : 1);
        if (*c.reported != 0) {
            EXPECT_EQ(log.Count(platform::LogLevel::Error, c.reported), 1);
        }
        std::vector<int> sorted = shuffle.IDS;
        std::sort(sorted.begin(), sorted.end());
        // A damaged entry must not get into the order, or it would later be used as an index.
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        // Moves on by one position, which checks that the order is usable after the correction and
        // also causes the write that is checked next.
        const int id = shuffle.Get(shuffle.Current + 1);
        EXPECT_GE(id, 0);
        EXPECT_LT(id, 4);
        EXPECT_EQ(Prefs().GetInt("M_QV_SHUFFLE_last_id_value_k", -1), shuffle.Current)
            << "the next write stores the number in range";
    }
}

// ---- the saved level number and the spawn lock ----------------------------------------------

class ProgressionTest : public LevelListsTest {
protected:
    void TearDown() override {
        ProgressionInfo::CurrentLevel = 0;
        // A test that failed halfway may leave any number of locks, so they are released until
        // none is held.
        while (LevelSpawnerControl::IsLoadLocked()) {
            LevelSpawnerControl::UnlockLevelSpawn();
        }
    }
};

TEST_F(ProgressionTest, TheLevelNumberIsZeroWhenNothingIsStoredAndRoundTripsThroughTheStore) {
    // A value other than the expected 0, so a Load that left the number alone would be noticed.
    ProgressionInfo::CurrentLevel = 9;
    ProgressionInfo::Load();
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 0);
    ProgressionInfo::CurrentLevel = 4;
    ProgressionInfo::Save();
    EXPECT_EQ(Prefs().GetInt("qv_current_level", -1), 4);
    // Cleared before loading, so the 4 can come only from the store.
    ProgressionInfo::CurrentLevel = 0;
    ProgressionInfo::Load();
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 4);
}

// The progress record keeps an entry a level up to the current one: a damaged number of two
// billion would have the game fill the memory, and overflow on the panel and the next level.
TEST_F(ProgressionTest, AStoredLevelNumberOutOfRangeIsReportedAndBroughtIntoIt) {
    struct Case {
        const char* name;
        int64_t stored;
        int expected;
    };
    // 4294967295 has to end at the maximum: cut to 32 bits it would read -1 and end at 0 instead.
    // The smallest 64-bit number and -1 both go to 0.
    const Case cases[] = {
        {"the largest int", 2147483647, ProgressionInfo::kMaxLevel},
        {"a 64-bit number", 4294967295LL, ProgressionInfo::kMaxLevel},
        {"the smallest 64-bit number", std::numeric_limits<int64_t>::min(), 0},
        {"minus one", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().SetInt("qv_current_level", c.stored);
        platform::LogCapture log;
        ProgressionInfo::Load();
        EXPECT_EQ(ProgressionInfo::CurrentLevel, c.expected);
        EXPECT_EQ(log.Count(platform::LogLevel::Error,
                            "qv_current_level holds " + std::to_string(c.stored) +
                                ", outside 0 to " + std::to_string(ProgressionInfo::kMaxLevel)),
                  1);
        // From 0 the next level is 1, while from the maximum it stays at the maximum, so the saved
        // number is in range either way.
        ProgressionInfo::Advance();
        ProgressionInfo::Save();
        EXPECT_EQ(Prefs().GetInt("qv_current_level", -1),
                  std::min(c.expected + 1, ProgressionInfo::kMaxLevel))
            << "the next write stores a number in range";
    }
    // The digits are stored as text, and the level becomes 0, not 12: a value of the wrong type is
    // reported and not converted.
    Prefs().SetString("qv_current_level", "12");
    platform::LogCapture log;
    ProgressionInfo::Load();
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "qv_current_level holds a text"), 1);
}

TEST_F(ProgressionTest, TheSpawnLockCountsAndNeverGoesBelowZero) {
    EXPECT_FALSE(LevelSpawnerControl::IsLoadLocked());
    LevelSpawnerControl::LockLevelSpawn();
    LevelSpawnerControl::LockLevelSpawn();
    LevelSpawnerControl::UnlockLevelSpawn();
    EXPECT_TRUE(LevelSpawnerControl::IsLoadLocked()) << "one lock is still held";
    LevelSpawnerControl::UnlockLevelSpawn();
    // The count is already 0 here, so these two unlocks must do nothing. If they were counted it
    // would stand at -2, and the lock below would only bring it to -1.
    LevelSpawnerControl::UnlockLevelSpawn();
    LevelSpawnerControl::UnlockLevelSpawn();
    EXPECT_FALSE(LevelSpawnerControl::IsLoadLocked());
    LevelSpawnerControl::LockLevelSpawn();
    EXPECT_TRUE(LevelSpawnerControl::IsLoadLocked()) << "extra unlocks are not banked";
}

// The two flags say what must still exist one frame after loading.
struct AfterLoadCase {
    AfterLoadAction action;
    bool componentStays;
    bool objectStays;
};

class ProgressionLoaderTest : public ProgressionTest,
                              public ::testing::WithParamInterface<AfterLoadCase> {};

TEST_P(ProgressionLoaderTest, ReadsTheLevelNumberThenRemovesWhatItIsToldTo) {
    Prefs().SetInt("qv_current_level", 6);
    platform::SceneObject& object = AddObject("Loader");
    auto& loader = object.AddComponent<ProgressionInfoSaveDataLoader>();
    loader._afterLoad = GetParam().action;
    // Either object may be destroyed during the frame, so the checks go through Refs, and the
    // plain references are not used after it.
    platform::Ref<platform::SceneObject> objectRef(&object);
    platform::Ref<ProgressionInfoSaveDataLoader> loaderRef(&loader);
    loader.InitService();
    Frame();
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 6);
    EXPECT_EQ(static_cast<bool>(loaderRef), GetParam().componentStays);
    EXPECT_EQ(static_cast<bool>(objectRef), GetParam().objectStays);
}

// Removing the scene object takes its component along, so both flags are false in that row.
INSTANTIATE_TEST_SUITE_P(
    Actions, ProgressionLoaderTest,
    ::testing::Values(AfterLoadCase{AfterLoadAction::RemoveComponent, false, true},
                      AfterLoadCase{AfterLoadAction::RemoveSceneObject, false, false},
                      AfterLoadCase{AfterLoadAction::DoNothing, true, true}));

}  // namespace
}  // namespace Modules::Core
