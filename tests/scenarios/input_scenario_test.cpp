// Scripted pointer input through the real executable: files that cannot be used are refused
// before anything is made.
#include <gtest/gtest.h>

#include "scenarios/game_process.h"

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

}  // namespace
}  // namespace scenarios
