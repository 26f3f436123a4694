/*
 * Starts the game executable with different command lines and judges it from outside, by its exit
 * status, its output and the files it leaves. Tests build their arguments, pass them to RunGame,
 * then read back dumps or search the output for a message. Status 0 stands for a finished run, 1
 * for a run that could not be set up or missed a requested file, and 2 for arguments that were
 * refused. Every run keeps its data below the fixture's temporary folder, so a test's runs share a
 * store but tests do not.
 */
#include <gtest/gtest.h>

#include "scenarios/game_process.h"

namespace scenarios {
namespace {

class RunnerScenario : public ::testing::Test {
protected:
    // Puts the common arguments first and the test's own after them. It also rules out a renderer,
    // so a test that needs a screenshot to succeed has to build its list itself.
    std::vector<std::string> Headless(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--data-dir",
                                         (dir.Path() / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    testing_support::TempDir dir;
};

TEST_F(RunnerScenario, TenFramesWriteADumpOfTheWorldAndTheSceneTree) {
    std::string dump = (dir.Path() / "d.json").string();
    // Frame 0 is the state before the first step, so a run of 10 frames can dump 0 as well as 10.
    GameRun run = RunGame(Headless({"--frames", "10", "--dump", "10:" + dump, "--dump",
                                    "0:" + (dir.Path() / "start.json").string()}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json world = ReadJsonFile(dump);
    EXPECT_EQ(world["frame"], 10);
    // No --dt is given, so the default step of 1/60 s applies: ten steps make about 0.1667 s.
    EXPECT_NEAR(world["time"].get<double>(), 10.0 / 60.0, 1e-4);
    ASSERT_TRUE(world["entities"].is_array());
    ASSERT_TRUE(world["objects"].is_array());
    ASSERT_FALSE(world["objects"].empty());
    for (const auto& object : world["objects"]) {
        EXPECT_TRUE(object.contains("name"));
        EXPECT_TRUE(object.contains("active"));
        EXPECT_EQ(object["position"].size(), 3u);
        EXPECT_TRUE(object["components"].is_array());
    }
    EXPECT_EQ(ReadJsonFile(dir.Path() / "start.json")["frame"], 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "preferences.db"));
}

TEST_F(RunnerScenario, SecondsLimitTheRunInUnscaledTime) {
    std::string dump = (dir.Path() / "d.json").string();
    // 0.5 s in steps of 0.1 s is five steps, so frame 5 is the last one and can still be dumped.
    GameRun run = RunGame(Headless({"--seconds", "0.5", "--dt", "0.1", "--dump", "5:" + dump}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadJsonFile(dump)["frame"], 5);
}

TEST_F(RunnerScenario, BadArgumentsExitWithStatusTwoAndUsage) {
    // The values fail for different reasons: not a number, an unknown option, no colon, a number
    // too large to be a run length, and frame 0, which --dump accepts but --screenshot does not.
    const std::vector<std::vector<std::string>> cases = {{"--frames", "many"},
                                                         {"--unknown"},
                                                         {"--dump", "nocolon"},
                                                         {"--seconds", "1e300"},
                                                         {"--screenshot", "0:s.png"}};
    for (const auto& args : cases) {
        // In a scratch folder and one frame long, should a case ever be accepted.
        std::vector<std::string> bounded = {"--frames", "1"};
        // The case comes after the limit, so in the first one --frames appears twice and the bad
        // second value must still be refused.
        bounded.insert(bounded.end(), args.begin(), args.end());
        GameRun run = RunGame(Headless(bounded));
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_NE(run.output.find("Usage: game"), std::string::npos);
    }
}

TEST_F(RunnerScenario, FatalSetupErrorsExitWithStatusOneAndTheReason) {
    // A small assets folder whose only scene names a component type that does not exist. The
    // expected message gives the scene and the path to the faulty value inside its JSON.
    dir.Write("assets/scenes/build.json", R"({"scenes": ["broken"]})");
    dir.Write("assets/scenes/broken.json",
              R"({"objects": [{"name": "X", "components": [{"type": "NoSuchComponent"}]}]})");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string reason;
    };
    const std::string assets = (dir.Path() / "assets").string();
    const Case cases[] = {
        {"broken scene",
         {"--assets", assets, "--frames", "1"},
         "scenes/broken: /objects/0/components/0/type: unknown component type \"NoSuchComponent\""},
        {"scene index out of range",
         {"--scene", "9", "--frames", "1"},
         "No scene with build index 9"},
        {"missing assets folder",
         {"--assets", (dir.Path() / "none").string()},
         "Assets folder not found"},
        {"screenshot without renderer",
         {"--screenshot", "1:s.png", "--frames", "1"},
         "--screenshot needs a renderer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run = RunGame(Headless(c.args));
        // Status 1, not 2: these arguments are well formed, and the failure comes from what they
        // refer to or from the missing renderer.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

// A dump or screenshot is never silently missing: one the run does not reach is named at the end
// and the run fails. --seconds at a fixed delta ends on its frame, S/dt rounded up.
TEST_F(RunnerScenario, AFileAskedForAfterTheLastFrameIsNamedAndTheRunFails) {
    // The arguments end with a bare --dump or --screenshot; the loop adds its value, built from
    // the frame and the output path. lastFrame is where the run should end, so a frame above it is
    // out of reach.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> environment;
        int frame;
        int lastFrame;
    };
    // A screenshot needs a renderer, so that case runs without --headless and SDL's offscreen
    // driver stands in for a display.
    const std::vector<std::string> offscreen = {"SDL_VIDEODRIVER=offscreen"};
    const Case cases[] = {
        {"a dump on the last frame", {"--headless", "--frames", "10", "--dump"}, {}, 10, 10},
        {"a dump after --frames", {"--headless", "--frames", "10", "--dump"}, {}, 11, 10},
        {"a dump on the last frame of --seconds",
         {"--headless", "--seconds", "2", "--dump"},
         {},
         120,
         120},
        {"a dump after --seconds", {"--headless", "--seconds", "2", "--dump"}, {}, 121, 120},
        {"a dump after --seconds and --dt",
         {"--headless", "--seconds", "0.5", "--dt", "0.1", "--dump"},
         {},
         6,
         5},
        {"a screenshot after --frames",
         {"--frames", "2", "--dt", "0.1", "--screenshot"},
         offscreen,
         3,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame is part of the name and differs in every case, so a file left by an earlier
        // case cannot pass for this one's.
        const std::string file = (dir.Path() / ("out-" + std::to_string(c.frame))).string();
        std::vector<std::string> args = {"--seed", "1", "--data-dir",
                                         (dir.Path() / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(std::to_string(c.frame) + ":" + file);
        GameRun run = RunGame(args, c.environment);
        const bool reached = c.frame <= c.lastFrame;
        EXPECT_EQ(run.exitCode, reached ? 0 : 1) << run.output;
        EXPECT_EQ(std::filesystem::exists(file), reached);
        const std::string named = " " + std::to_string(c.frame) + ":" + file +
                                  " was not written: the run ended after frame " +
                                  std::to_string(c.lastFrame);
        // Compares two truth values, so one line checks both directions: the message must appear
        // for a frame out of reach and must not appear for one that was written.
        EXPECT_EQ(run.output.find(named) != std::string::npos, !reached) << run.output;
    }
}

TEST_F(RunnerScenario, LogFileReceivesTheLines) {
    std::string log = (dir.Path() / "run.log").string();
    GameRun run = RunGame(Headless({"--scene", "9", "--log-file", log}));
    EXPECT_EQ(run.exitCode, 1);
    std::ifstream file(log);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[error] Cannot load scene 9"), std::string::npos) << text;
}

}  // namespace
}  // namespace scenarios
