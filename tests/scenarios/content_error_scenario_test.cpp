// Designer data the game cannot run with ends a headless run at once with status 1 and a line
// that names what is wrong, instead of a game that never starts a round.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenarios/game_process.h"

namespace scenarios {
namespace {

struct ContentErrorCase {
    const char* name;
    const char* asset;  // under assets/, replaced by `text`
    const char* text;
    const char* named;  // in the error line
};

class ContentErrorScenario : public ::testing::TestWithParam<ContentErrorCase> {
protected:
    testing_support::TempDir dir;
};

TEST_P(ContentErrorScenario, StopsTheRunWithStatusOneAndNamesTheProblem) {
    const ContentErrorCase& row = GetParam();
    const std::filesystem::path assets = dir.Path() / "assets";
    std::filesystem::copy(GAME_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / row.asset) << row.text;
    GameRun run = RunGame({"--headless", "--assets", assets.string(), "--data-dir",
                           (dir.Path() / "data").string(), "--seconds", "5"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Content error: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(row.named), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Assets, ContentErrorScenario,
    ::testing::Values(ContentErrorCase{"NoGameConfig", "configs/providers/morvane.json",
                                       R"({"type": "MorvaneProvider"})",
                                       "no GameConfig is set (_gameConfig)"},
                      ContentErrorCase{"TooFewWallets", "configs/installers/currency.json",
                                       R"({"type": "CurrencyInstaller", "_totalWallets": 2})",
                                       "_totalWallets is 2, the game needs at least 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// A level is content of its own: one that fails to load is reported and the run goes on (the
// spawner puts another level in its place, or shows the failure on the loading view), so only
// the asset check fails for it.
TEST(BrokenLevelScenario, IsReportedTheRunEndsWithZeroAndTheAssetCheckFails) {
    testing_support::TempDir dir;
    const std::filesystem::path assets = dir.Path() / "assets";
    std::filesystem::copy(GAME_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path level = assets / "levels" / "level_1.json";
    nlohmann::json broken = ReadJsonFile(level);
    broken["components"].push_back({{"type", "NoSuchComponent"}});
    std::ofstream(level) << broken.dump(1);

    GameRun run = RunGame({"--headless", "--assets", assets.string(), "--data-dir",
                           (dir.Path() / "data").string(), "--seconds", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("level asset load failed: <color=red>levels/level_1</color>"),
              std::string::npos)
        << run.output;

    GameRun check = RunGame({"--check-assets", "--assets", assets.string()});
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("levels/level_1: "), std::string::npos) << check.output;
}

}  // namespace
}  // namespace scenarios
