// The first level's tutorial through the real executable: a new save starts at the first step,
// doing what a step asks moves it on (and is saved), a killed game resumes at the saved step,
// and the autopilot follows the arrows to the end of the tutorial.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

// Where the tap-to-continue panel takes a tap (screen pixels, y up): under the wallet.
constexpr float kPanelX = 270.0f;
constexpr float kPanelY = 820.0f;

// The ids of the "Tutorial> Config ID:<id>, type=<type>" lines of a run, in order.
std::vector<std::string> ShownSteps(const std::string& output) {
    std::vector<std::string> steps;
    const std::regex line(R"(Tutorial> Config ID:(-?[0-9]+), type=([A-Za-z]+)\n)");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        steps.push_back(std::string((*it)[1]) + " " + std::string((*it)[2]));
    }
    return steps;
}

std::optional<int> SavedStep(const std::string& store) {
    const std::optional<std::string> text = ReadStoredString(store, "MV.PlayerData");
    if (!text) {
        return std::nullopt;
    }
    return nlohmann::json::parse(*text).value("tutorialCurrentId", -1);
}

// Taps the tap-to-start area at 1.5 s, the tutorial's panel at 2.5 s, then walks the legs.
nlohmann::json TapThenWalk(const std::vector<Leg>& legs) {
    nlohmann::json events = WalkEvents({});
    events.push_back({{"t", 2.5}, {"type", "down"}, {"x", kPanelX}, {"y", kPanelY}});
    events.push_back({{"t", 2.6}, {"type", "up"}, {"x", kPanelX}, {"y", kPanelY}});
    nlohmann::json walk = WalkEvents(legs);
    for (nlohmann::json& event : walk) {
        if (event["t"].get<double>() >= 2.0) {
            event["t"] = event["t"].get<double>() + 1.0;  // after the panel's tap
            events.push_back(event);
        }
    }
    return events;
}

class TutorialScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string Store() const { return Path("data/preferences.db"); }
    GameRun Play(const nlohmann::json& events, int frames, std::vector<std::string> extra = {}) {
        const std::string input = WriteInput(dir, "input.json", events);
        std::vector<std::string> args = {"--headless", "--seed",   "3",
                                         "--consent",  "no",       "--data-dir",
                                         Path("data"), "--frames", std::to_string(frames),
                                         "--input",    input};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }
    testing_support::TempDir dir;
};

TEST_F(TutorialScenario, ANewSaveStartsAtTheFirstStepWithItsPanel) {
    GameRun run = Play(WalkEvents({}), 180, {"--dump", "179:" + Path("end.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(ShownSteps(run.output), std::vector<std::string>{"0 Start"}) << run.output;
    EXPECT_NE(run.output.find("Tutorial> ID 0"), std::string::npos);
    EXPECT_EQ(SavedStep(Store()), 0);
    const char* kScreen = "Modules::UI::UIScreen";
    bool tapPanelShown = false;
    const nlohmann::json dump = ReadJsonFile(Path("end.json"));
    for (const nlohmann::json& entity : dump["entities"]) {
        const nlohmann::json& components = entity["components"];
        if (components.contains(kScreen) && components[kScreen]["Layer"] == 2 &&
            components[kScreen]["ID"] == 1 && components[kScreen]["Active"] == true) {
            tapPanelShown = true;
        }
    }
    EXPECT_TRUE(tapPanelShown);
}

// The player starts at (0, -2) and the supply shelf's pad lies at (-3.6, -1.8): a tap on the
// panel, then 0.72 s left at 5 units a second and a stand on the pad for the crates.
TEST_F(TutorialScenario, TappingThePanelAndTakingCratesMoveTheTutorialOnAndAKilledGameResumes) {
    GameRun first = Play(TapThenWalk({{{-1.0f, 0.0f}, 0.72, 5.0}}), 600);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(ShownSteps(first.output),
              (std::vector<std::string>{"0 Start", "1 CollectResources", "2 BuildTower"}))
        << first.output;
    EXPECT_NE(first.output.find("Tutorial> Next step Id: 2"), std::string::npos);
    EXPECT_EQ(SavedStep(Store()), 2);

    // Killed while it runs: the next start shows the saved step first.
    const std::string input = WriteInput(dir, "idle.json", WalkEvents({}));
    GameRun killed = RunGame({"--headless", "--seed", "3", "--consent", "no", "--data-dir",
                              Path("data"), "--input", input, "--seconds", "3600"},
                             {}, std::chrono::milliseconds(3000));
    EXPECT_EQ(killed.exitCode, 128 + 9) << killed.output;
    EXPECT_EQ(SavedStep(Store()), 2);
    GameRun resumed = Play(WalkEvents({}), 180);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
    EXPECT_EQ(ShownSteps(resumed.output), std::vector<std::string>{"2 BuildTower"})
        << resumed.output;
}

struct Unlock {
    std::string zone;
    double time;
};

std::vector<Unlock> Unlocks(const std::string& output) {
    std::vector<Unlock> unlocks;
    const std::regex line(R"(\[info\] unlocked (.+) at ([0-9]+\.[0-9]) s\n)");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        unlocks.push_back({(*it)[1], std::stod((*it)[2])});
    }
    return unlocks;
}

class TutorialBotScenario : public TutorialScenario,
                            public ::testing::WithParamInterface<const char*> {};

// The autopilot on a new save: it taps the panel, follows the arrows, opens the first gate
// within a minute of game time and reaches the tutorial's end.
TEST_P(TutorialBotScenario, TheBotFollowsTheTutorialToItsEnd) {
    GameRun run = RunGame({"--headless", "--bot", "--seed", GetParam(), "--data-dir", Path("data"),
                           "--seconds", "600"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const std::vector<std::string> steps = ShownSteps(run.output);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "0 Start");
    EXPECT_EQ(steps.back(), "100 Complete") << run.output;
    for (const char* step : {"1 CollectResources", "2 BuildTower", "3 KillZombies",
                             "7 KeepExpanding", "8 SaveSurvivor"}) {
        EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end()) << step;
    }
    EXPECT_EQ(SavedStep(Store()), 100);
    const std::vector<Unlock> unlocks = Unlocks(run.output);
    ASSERT_FALSE(unlocks.empty()) << run.output;
    EXPECT_LE(unlocks[0].time, 60.0) << unlocks[0].zone;
}

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialBotScenario, ::testing::Values("1", "5"));

}  // namespace
}  // namespace scenarios
