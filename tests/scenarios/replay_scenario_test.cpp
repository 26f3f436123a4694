// Recording a run and playing it back through the real executable: the autopilot's run,
// recorded with --record, replays from --input on a fresh data folder to the same world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenarios/game_process.h"
#include "scenarios/prefs_reader.h"

namespace scenarios {
namespace {

// Each test gets its own fixture object, so its recording, dumps and data folders sit in a
// temporary folder no other test writes to.
class ReplayScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

    testing_support::TempDir dir;
};

TEST_F(ReplayScenario, ARecordedBotRunReplaysToTheSameWorld) {
    // 45 s: the autopilot answers the analytics question, taps start, collects and pays, and
    // changes its answer in the settings; the dump is of the last frame.
    const std::string frames = "2700";
    // An argument to --dump is a frame number, a colon and a path. Keeping the prefix in one place
    // makes the recorded and the replayed runs dump the same frame, without which the comparison
    // below would mean nothing.
    const std::string last = "2699:";
    GameRun recorded = RunGame({"--headless", "--bot", "--seed", "11", "--consent", "ask",
                                "--frames", frames, "--data-dir", Path("recorded"), "--record",
                                Path("run.json"), "--dump", last + Path("recorded.json")});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const nlohmann::json recording = ReadJsonFile(Path("run.json"));
    EXPECT_EQ(recording["seed"], 11);
    EXPECT_EQ(recording["level"], 0);
    EXPECT_TRUE(recording["version"].is_string());
    // The replays pass no --consent, so the fact that the question was asked has to travel in the
    // recording.
    EXPECT_EQ(recording["consentAsked"], true);
    // With no events a replay would match by doing nothing, so the recording must hold real input
    // first.
    ASSERT_GT(recording["events"].size(), 10u) << "the autopilot's taps and drags";

    // The first pass gives the seed on the command line, the second leaves it out and depends on
    // the one stored in the recording.
    for (const bool withSeed : {true, false}) {
        SCOPED_TRACE(withSeed ? "--seed 11" : "the recording's seed");
        // Each pass has its own data folder. A shared one would start the second replay from the
        // save the first one left.
        const std::string data = Path(withSeed ? "replayed" : "replayed_own_seed");
        std::vector<std::string> args = {"--headless", "--input", Path("run.json"),
                                         "--frames",   frames,    "--data-dir",
                                         data,         "--dump",  last + data + ".json"};
        if (withSeed) {
            args.insert(args.end(), {"--seed", "11"});
        }
        GameRun replayed = RunGame(args);
        ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
        EXPECT_EQ(replayed.output.find("may differ"), std::string::npos) << replayed.output;
        const nlohmann::json expected = ReadJsonFile(Path("recorded.json"));
        const nlohmann::json actual = ReadJsonFile(data + ".json");
        // Entities and objects are compared first so that a failure names the part that differs;
        // the last check takes in the rest of the dump.
        EXPECT_EQ(actual["entities"], expected["entities"]);
        EXPECT_EQ(actual["objects"], expected["objects"]);
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(ReadStoredInt(data + "/preferences.db", "analytics_consent"),
                  ReadStoredInt(Path("recorded/preferences.db"), "analytics_consent"))
            << "the question is asked again and answered the same way";
    }
}

TEST_F(ReplayScenario, ARecordingThatCannotBeWrittenIsRefusedBeforeTheRun) {
    // The first case needs a folder standing where the recording should go; the second names a
    // parent folder that is never created.
    std::filesystem::create_directories(dir.Path() / "folder");
    const std::pair<std::string, const char*> cases[] = {
        {Path("folder"), "is a folder"},
        {Path("missing/run.json"), "cannot be written"},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        GameRun run =
            RunGame({"--headless", "--frames", "5", "--data-dir", Path("data"), "--record", path});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
        // Both cases use the same data folder, so the store must still be absent after the second
        // refusal too.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "preferences.db"))
            << "refused before anything is written";
    }
}

}  // namespace
}  // namespace scenarios
