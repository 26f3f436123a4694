/*
 * Starts the real executable without a window and checks, from the world dumps it writes at chosen
 * frames, which level root is loaded, which UI screens are active and which state components
 * exist. The helpers each read one parsed dump, while the fixtures keep data, inputs and dumps in
 * a temporary directory of their own. The shuffle fixture plays on a changed copy of the assets
 * and starts the game many times on one data directory, so what the game stores carries over from
 * start to start. For that reason the order of those starts is part of the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "scenarios/game_process.h"
#include "scenarios/prefs_reader.h"

namespace scenarios {
namespace {

// A path that is not in the dump counts as inactive, so a false result does not prove that the
// object exists.
bool IsActive(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* object = FindObject(dump, path);
    return object != nullptr && (*object)["activeInHierarchy"].get<bool>();
}

// The name of the level root in the game scene ("Level 3"), or "".
std::string LevelOf(const nlohmann::json& dump) {
    // Only the dump's top-level objects are looked at. The prefix and the scene must both match,
    // so a "Level ..." object of another scene is passed over.
    for (const auto& object : dump["objects"]) {
        std::string name = object["name"];
        if (name.rfind("Level ", 0) == 0 && object["scene"] == "game") {
            return name;
        }
    }
    return "";
}

// A state is found as a component on some entity, under its full type name, so callers pass the
// name without "Modules::Core::".
bool HasState(const nlohmann::json& dump, const std::string& state) {
    for (const auto& entity : dump["entities"]) {
        if (entity["components"].contains("Modules::Core::" + state)) {
            return true;
        }
    }
    return false;
}

class LevelsScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    testing_support::TempDir dir;
};

TEST_F(LevelsScenario, AFreshStartLoadsTheFirstLevelBehindTheLoadingViewThenATapStartsTheRound) {
    // At 60 frames a second the tap at 1.7 s falls on about frame 102, after the dump at 80 and
    // before the one at 110.
    nlohmann::json tap =
        nlohmann::json::array({{{"t", 1.7}, {"type", "down"}, {"x", 270}, {"y", 500}},
                               {{"t", 1.7}, {"type", "up"}, {"x", 270}, {"y", 500}}});
    std::vector<std::string> args = {"--headless", "--seed",     "1",
                                     "--data-dir", Path("data"), "--seconds",
                                     "2",          "--input",    WriteInput(dir, "tap.json", tap)};
    for (int frame : {58, 74, 80, 110}) {
        args.push_back("--dump");
        args.push_back(std::to_string(frame) + ":" + Path(std::to_string(frame) + ".json"));
    }
    GameRun run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto dump = [&](int frame) { return ReadJsonFile(Path(std::to_string(frame) + ".json")); };

    // The game scene loads at frame 55; the level is requested at once and the loading view
    // stays up for at least 0.3 s of game time.
    EXPECT_TRUE(IsActive(dump(58), "Loading/View"));
    EXPECT_EQ(LevelOf(dump(58)), "");
    EXPECT_EQ(LevelOf(dump(74)), "") << "not before 0.3 s";
    EXPECT_FALSE(IsActive(dump(74), "UI/TapToStartScreen"));

    EXPECT_EQ(LevelOf(dump(80)), "Level 1");
    EXPECT_TRUE(IsActive(dump(80), "UI/TapToStartScreen"));
    EXPECT_TRUE(HasState(dump(80), "NextLevelState"));

    EXPECT_FALSE(IsActive(dump(110), "UI/TapToStartScreen"));
    EXPECT_TRUE(IsActive(dump(110), "UI/GameplayScreen"));
    EXPECT_TRUE(HasState(dump(110), "GamePlayState"));
    EXPECT_FALSE(HasState(dump(110), "NextLevelState")) << "the old state is gone";
}

// Five levels with the shuffle starting at the third: the level number is set in the store
// before each start of the executable, and the level that loads is read from the dump.
class ShuffleScenario : public LevelsScenario {
protected:
    void SetUp() override {
        // A copy, because the lines below add level files and replace the collection, which must
        // not reach the assets other tests use.
        std::filesystem::copy(GAME_ASSETS_DIR, dir.Path() / "assets",
                              std::filesystem::copy_options::recursive);
        // Levels 4 and 5 are level 1 under another name. The name is all that LevelOf needs to
        // tell them apart.
        for (int level : {4, 5}) {
            nlohmann::json level1 = ReadJsonFile(dir.Path() / "assets/levels/level_1.json");
            level1["name"] = "Level " + std::to_string(level);
            dir.Write("assets/levels/level_" + std::to_string(level) + ".json", level1.dump());
        }
        // The start id counts from 0, so 2 is the third entry and the shuffled part is "Level 3"
        // to "Level 5".
        dir.Write(
            "assets/configs/levels/levels_collection.json",
            R"({"type": "LevelsCollection", "_overfillStrategy": "Shuffled", "_shuffleStartId": 2,
                      "Levels": ["levels/level_1", "levels/level_2", "levels/level_3", "levels/level_4",
                                 "levels/level_5"]})");
    }
    std::string PlayLevel(int number) {
        // The very first call must be for number 0: no store exists yet, so nothing is written and
        // the game starts from its own default. A higher number without a store would fail here,
        // since WriteStoredInt does not create the table.
        if (number > 0 || std::filesystem::exists(Path("data/preferences.db"))) {
            EXPECT_TRUE(WriteStoredInt(Path("data/preferences.db"), "qv_current_level", number));
        }
        GameRun run =
            RunGame({"--headless", "--seed", "1", "--assets", Path("assets"), "--data-dir",
                     Path("data"), "--frames", "90", "--dump", "90:" + Path("d.json")});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return LevelOf(ReadJsonFile(Path("d.json")));
    }
};

TEST_F(ShuffleScenario, LevelsPlayInOrderThenInShuffledCyclesOverTheLaterOnes) {
    for (int number = 0; number < 5; ++number) {
        EXPECT_EQ(PlayLevel(number), "Level " + std::to_string(number + 1));
    }
    std::vector<std::string> cycles;
    // Numbers 5 to 13 are nine starts, which make three cycles of three.
    for (int number = 5; number < 14; ++number) {
        cycles.push_back(PlayLevel(number));
    }
    const std::set<std::string> later = {"Level 3", "Level 4", "Level 5"};
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Three names that equal a set of three can hold no duplicate, since a repeated level
        // would leave the set one short.
        std::set<std::string> seen(cycles.begin() + cycle * 3, cycles.begin() + cycle * 3 + 3);
        EXPECT_EQ(seen, later) << "each cycle covers entries 3 to 5 once, never 1 or 2";
        if (cycle > 0) {
            // Compares across the seam between cycles: entry 3 with entry 2, then entry 6 with
            // entry 5.
            EXPECT_NE(cycles[cycle * 3], cycles[cycle * 3 - 1])
                << "a cycle never starts with the last level";
        }
    }
    EXPECT_EQ(ReadStoredInt(Path("data/preferences.db"),
                            "M_QV_SHUFFLE_last_id_value_levels_collection_a"),
              11);
    // Replaying a level number (after a failed round, across restarts) gives the same level.
    EXPECT_EQ(PlayLevel(13), cycles.back());
    // The second replay shows that the first one did not move the shuffle on.
    EXPECT_EQ(PlayLevel(13), cycles.back());
}

}  // namespace
}  // namespace scenarios
