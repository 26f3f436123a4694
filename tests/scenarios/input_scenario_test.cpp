// Scripted pointer input through the real executable: files that cannot be used are refused
// before anything is made, and the sample files the README shows do what it says.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"

namespace scenarios {
namespace {

class InputScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    GameRun Play(const std::string& input, std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--headless", "--seed",  "1",  "--data-dir",
                                         Path("data"), "--input", input};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }
    static bool Playing(const nlohmann::json& dump) {
        for (const auto& entity : dump["entities"]) {
            if (entity["components"].contains("Modules::Core::GamePlayState")) {
                return true;
            }
        }
        return false;
    }
    testing_support::TempDir dir;
};

// Every fault of the input file has the status of a bad argument and leaves no data folder.
TEST_F(InputScenario, AnInputFileThatCannotBeUsedIsNamedAndRefusedWithStatusTwo) {
    std::filesystem::create_directories(dir.Path() / "folder.json");
    dir.Write("empty.json", "\n");
    dir.Write("broken.json", "[{\"t\": 0,");
    dir.Write("bad-input.json", R"([{"t": 0}])");
    struct Case {
        const char* name;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"a folder", Path("folder.json"), Path("folder.json") + " is a folder, not an input file"},
        {"a missing file", Path("none.json"), Path("none.json") + " does not exist"},
        {"an empty file", Path("empty.json"), Path("empty.json") + " is empty"},
        {"malformed JSON", Path("broken.json"), Path("broken.json") + ": malformed JSON"},
        {"an entry without its fields", Path("bad-input.json"), "bad-input.json: /0: expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run = Play(c.file, {"--frames", "1"});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data")) << "nothing was made";
    }
}

// A drag of the stick far off the screen once reached the physics as an infinite position and
// aborted the game; such a file is now refused, and the edges of the range still play.
TEST_F(InputScenario, CoordinatesOutsideTheRangeAreRefusedNamingTheFileAndTheEvent) {
    struct Case {
        const char* name;
        double x;
        int exitCode;
    };
    const Case cases[] = {
        {"beyond a float", 1e39, 2},
        {"beyond ten widths", 5401, 2},
        {"at ten widths", 5400, 0},
        {"just off the left edge", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json events = {
            {{"t", 1.5}, {"type", "down"}, {"x", 270}, {"y", 480}},
            {{"t", 1.6}, {"type", "up"}, {"x", 270}, {"y", 480}},
            {{"t", 2.0}, {"type", "down"}, {"x", 270}, {"y", 300}},
            {{"t", 2.1}, {"type", "move"}, {"x", c.x}, {"y", 300}},
            {{"t", 2.6}, {"type", "up"}, {"x", c.x}, {"y", 300}},
        };
        const std::string input = WriteInput(dir, "drag.json", events);
        GameRun run = Play(input, {"--seconds", "3"});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        if (c.exitCode == 2) {
            EXPECT_NE(run.output.find(input + ": /3/x: the \"move\" at t = 2.1 has x = "),
                      std::string::npos)
                << run.output;
            EXPECT_NE(run.output.find("x must lie between -5400 and 5400 px"), std::string::npos)
                << run.output;
        }
    }
}

// The tap-to-start screen appears with the level at about 1.27 s; a tap before it has nothing
// to start.
TEST_F(InputScenario, TheSampleTapStartsTheRoundAndAnEarlierTapDoesNot) {
    GameRun run = Play(EXAMPLES_DIR "/input/tap.json",
                       {"--seconds", "3", "--dump", "179:" + Path("tap.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Playing(ReadJsonFile(Path("tap.json"))));

    std::filesystem::remove_all(dir.Path() / "data");
    const nlohmann::json early = {{{"t", 1.0}, {"type", "down"}, {"x", 270}, {"y", 480}},
                                  {{"t", 1.05}, {"type", "up"}, {"x", 270}, {"y", 480}}};
    GameRun before = Play(WriteInput(dir, "early.json", early),
                          {"--seconds", "3", "--dump", "179:" + Path("early-end.json")});
    ASSERT_EQ(before.exitCode, 0) << before.output;
    EXPECT_FALSE(Playing(ReadJsonFile(Path("early-end.json")))) << "ignored: still waiting";
}

// Start, then down on the stick, moves to the left and up: the player walks onto the supply
// shelf's pad and the crates fly onto the back.
TEST_F(InputScenario, TheSampleDragWalksToTheShelfAndTheCratesComeOnTheBack) {
    GameRun run = Play(EXAMPLES_DIR "/input/drag_to_shelf.json",
                       {"--seconds", "9", "--dump", "540:" + Path("end.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json end = ReadJsonFile(Path("end.json"));
    EXPECT_EQ(HeldCount(end, "Player", 1), 10) << "a full back of supplies";
}

// Every sample under examples/input (the README's and scripts/screenshots' sessions) stays a
// file the game plays to its last event and a second beyond without an error.
TEST_F(InputScenario, EverySampleFilePlaysThroughWithoutAnError) {
    int samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(EXAMPLES_DIR "/input")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        ++samples;
        double last = 0;
        for (const auto& event : ReadJsonFile(entry.path())) {
            last = std::max(last, event["t"].get<double>());
        }
        std::filesystem::remove_all(dir.Path() / "data");
        GameRun run = Play(entry.path().string(), {"--seconds", std::to_string(last + 1.0)});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    }
    EXPECT_GE(samples, 2) << "the tap and the drag at least";
}

}  // namespace
}  // namespace scenarios
