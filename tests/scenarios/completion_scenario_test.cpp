// Finishing a level through the real executable: the store is seeded so that only the level's
// last gate is still locked, the player walks onto its pad and stands there until it opens, and
// the round completes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

const std::string kRemainingCosts = "arcade_idle_mechanic:unlockables_remaining_costs";

// The name of the level root in the game scene ("Level 2"), or "".
std::string LevelOf(const nlohmann::json& dump) {
    for (const auto& object : dump["objects"]) {
        const std::string name = object["name"];
        if (name.rfind("Level ", 0) == 0 && object["scene"] == "game") {
            return name;
        }
    }
    return "";
}

bool Shown(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* object = FindObject(dump, path);
    return object != nullptr && (*object)["activeInHierarchy"].get<bool>();
}

class CompletionScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string Store() const { return Path("data/preferences.db"); }

    // A store on level `level` whose listed zones are paid, with `money` in the wallet.
    std::vector<int> Seed(int level, const std::vector<int>& paid, int money) {
        EXPECT_EQ(RunGame({"--headless", "--data-dir", Path("data"), "--frames", "2"}).exitCode, 0);
        const size_t unlockables =
            ReadJsonFile(std::string(GAME_ASSETS_DIR) +
                         "/configs/unlockables.json")["_unlockableParameters"]["keyData"]
                .size();
        std::vector<int> costs(unlockables, -1);
        for (int id : paid) {
            costs[static_cast<size_t>(id)] = 0;
        }
        EXPECT_TRUE(WriteStoredString(Store(), kRemainingCosts, EncodeIntArray(costs)));
        EXPECT_TRUE(WriteStoredInt(Store(), "c_wallet_0", money));
        EXPECT_TRUE(WriteStoredInt(Store(), "qv_current_level", level));
        return costs;
    }
    // The progress record of a store whose level `level` had its three civilians rescued on an
    // earlier visit: they are gone from the level, which its last gate then completes.
    void SeedRescued(int level) {
        nlohmann::json levels = nlohmann::json::array();
        for (int i = 0; i < level; ++i) {
            levels.push_back(nlohmann::json::object());
        }
        levels.push_back({{"savedCivilians", {1, 2, 3}}});
        EXPECT_TRUE(WriteStoredString(Store(), "MV.PlayerData",
                                      nlohmann::json{{"levelData", levels}}.dump()));
    }
    GameRun Play(const nlohmann::json& events, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless",
                                         "--data-dir",
                                         Path("data"),
                                         "--input",
                                         WriteInput(dir, "input.json", events),
                                         "--prefs-trace",
                                         Path("trace.jsonl")};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }
    // The saved remaining costs at the commit that advanced the level number to `level`.
    std::vector<int> CostsWhenAdvancedTo(int level) {
        std::vector<int> costs;
        for (const auto& [key, value] : ReadTrace(Path("trace.jsonl"))) {
            if (key == kRemainingCosts) {
                costs = DecodeIntArray(value).value_or(std::vector<int>{});
            }
            if (key == "qv_current_level" && value == std::to_string(level)) {
                return costs;
            }
        }
        ADD_FAILURE() << "the level number never became " << level;
        return {};
    }
    static size_t Completions(const GameRun& run) {
        size_t count = 0;
        for (size_t at = run.output.find(">>> LEVEL COMPLETE "); at != std::string::npos;
             at = run.output.find(">>> LEVEL COMPLETE ", at + 1)) {
            ++count;
        }
        return count;
    }

    testing_support::TempDir dir;
};

TEST_F(CompletionScenario,
       OpeningTheLastGateOfALevelWithNoCaptivesLeftCompletesItAndNextLoadsTheSecond) {
    // The orchard and the warehouse are paid; the market (120 money) is the last gate.
    const std::vector<int> costs = Seed(0, {0, 1}, 200);
    SeedRescued(0);
    // From (0, -2) to the market's pad at (6.2, 13.5), then standing on it. The completed
    // screen's "Next" button is pressed at 11 s (its centre: 270, 362 in a 540x960 window).
    nlohmann::json events = WalkEvents({{{6.2f, 15.5f}, 3.34, 0.0}});
    events.push_back({{"t", 11.0}, {"type", "down"}, {"x", 270}, {"y", 362}});
    events.push_back({{"t", 11.1}, {"type", "up"}, {"x", 270}, {"y", 362}});
    GameRun run = Play(events, {"--seconds", "12.5", "--dump", "650:" + Path("completed.json"),
                                "--dump", "740:" + Path("next.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(Completions(run), 1u) << run.output;
    EXPECT_TRUE(Shown(ReadJsonFile(Path("completed.json")), "UI/RoundCompletedScreen"));
    EXPECT_EQ(ReadStoredInt(Store(), "qv_current_level"), 1);
    // The level is saved unpaid before the next level number is.
    EXPECT_EQ(CostsWhenAdvancedTo(1), std::vector<int>(costs.size(), -1));

    const nlohmann::json next = ReadJsonFile(Path("next.json"));
    EXPECT_EQ(LevelOf(next), "Level 2");
    EXPECT_TRUE(Shown(next, "UI/TapToStartScreen"));
    EXPECT_EQ(NamedFields(next, "Mill Gate", "ZoneUnlockProgressComponent")["_remainingCost"], 50)
        << "the second level's gates have prices of their own";
}

TEST_F(CompletionScenario, ALevelFinishedEarlierIsBuiltAgainWhenAShuffledCycleBringsItBack) {
    // The second level with its mill (3) and docks (4) paid; the market (180) is left, at
    // (-2.6, 15.6) from the start at (0, 1.3).
    const std::vector<int> costs = Seed(1, {3, 4}, 300);
    SeedRescued(1);
    GameRun run = Play(WalkEvents({{{-2.6f, 14.3f}, 2.91, 0.0}}), {"--seconds", "11"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Completions(run), 1u) << run.output;
    EXPECT_EQ(CostsWhenAdvancedTo(2), std::vector<int>(costs.size(), -1));

    // After the third level the later levels come back shuffled; one of the next two level
    // numbers is the second level, locked at its full prices.
    int returns = 0;
    for (int number : {3, 4}) {
        ASSERT_TRUE(WriteStoredInt(Store(), "qv_current_level", number));
        ASSERT_EQ(RunGame({"--headless", "--data-dir", Path("data"), "--frames", "90", "--dump",
                           "90:" + Path("back.json")})
                      .exitCode,
                  0);
        const nlohmann::json back = ReadJsonFile(Path("back.json"));
        if (LevelOf(back) != "Level 2") {
            continue;
        }
        ++returns;
        for (const auto& [gate, price] : std::vector<std::pair<std::string, int>>{
                 {"Mill Gate", 50}, {"Dock Gate", 18}, {"Market Gate", 180}}) {
            EXPECT_EQ(NamedFields(back, gate, "ZoneUnlockProgressComponent")["_remainingCost"],
                      price)
                << gate;
        }
        EXPECT_TRUE((*FindNamed(*FindNamed(back, "Market Gate"), "Lock"))["active"].get<bool>());
    }
    EXPECT_EQ(returns, 1);
}

}  // namespace
}  // namespace scenarios
