// Paying for a zone on the first level through the real executable: the player walks onto the
// orchard's pad and stands there; the instalments are read back from what the game committed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

const std::string kRemainingCosts = "arcade_idle_mechanic:unlockables_remaining_costs";

struct InstalmentCase {
    const char* name;
    int cost;
    int steps;
    std::vector<int> remainingAfterEach;
};

// The orchard (zone 0, paid in money) gets the case's price in a copy of the assets; the
// player starts with 25 money at (0, -2) and the pad lies at (0, 6.6).
class InstalmentScenario : public ::testing::TestWithParam<InstalmentCase> {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

    std::string AssetsPricedAt(int cost, int steps) const {
        const std::filesystem::path assets = dir.Path() / "assets";
        std::filesystem::copy(GAME_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        const std::filesystem::path configPath = assets / "configs" / "unlockables.json";
        nlohmann::json config = ReadJsonFile(configPath);
        config["_unlockableParameters"]["valueData"][0]["unlockCost"] = cost;
        config["_unlockableParameters"]["valueData"][0]["stepsToUnlock"] = steps;
        std::ofstream(configPath) << config.dump(2);
        return assets.string();
    }

    // The orchard's saved remaining cost after each commit that changed it.
    static std::vector<int> OrchardCosts(const std::string& trace) {
        std::vector<int> costs;
        for (const auto& [key, value] : ReadTrace(trace)) {
            if (key != kRemainingCosts) {
                continue;
            }
            const std::optional<std::vector<int>> decoded = DecodeIntArray(value);
            EXPECT_TRUE(decoded.has_value()) << value;
            if (!decoded || decoded->empty() || (*decoded)[0] < 0) {
                continue;
            }
            if (costs.empty() || costs.back() != (*decoded)[0]) {
                costs.push_back((*decoded)[0]);
            }
        }
        return costs;
    }

    testing_support::TempDir dir;
};

TEST_P(InstalmentScenario, StandingOnThePadPaysTheInstalmentsAndOpensTheZone) {
    const InstalmentCase& param = GetParam();
    const std::string input = WriteWalk(dir, "walk.json", {{{0.0f, 1.0f}, 1.72, 4.0}});
    GameRun run = RunGame({"--headless", "--seed", "1", "--consent", "yes", "--assets",
                           AssetsPricedAt(param.cost, param.steps), "--data-dir", Path("data"),
                           "--frames", "480", "--input", input, "--prefs-trace",
                           Path("trace.jsonl"), "--dump", "479:" + Path("end.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(OrchardCosts(Path("trace.jsonl")), param.remainingAfterEach);
    EXPECT_EQ(ReadStoredInt(Path("data/preferences.db"), "c_wallet_0"), 25 - param.cost)
        << "each instalment left the wallet";
    EXPECT_NE(run.output.find("Analytics: zoneUnlock {\"zoneUid\":\"Orchard Gate\"}"),
              std::string::npos)
        << run.output;
    const nlohmann::json end = ReadJsonFile(Path("end.json"));
    EXPECT_EQ(NamedFields(end, "Orchard Gate", "ZoneUnlockProgressComponent")["_remainingCost"], 0);
    const nlohmann::json* desk = FindNamed(end, "Fruit Desk");
    ASSERT_NE(desk, nullptr);
    EXPECT_TRUE((*desk)["active"].get<bool>()) << "what the zone guarded is open";
}

INSTANTIATE_TEST_SUITE_P(Prices, InstalmentScenario,
                         ::testing::Values(InstalmentCase{"TenInThreeSteps", 10, 3, {6, 2, 0}},
                                           InstalmentCase{"NoStepsOneAtATime", 3, 0, {2, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenarios
