// The data folder through the real executable: one running game a folder, and no silent
// fallback to the player's own folder.
#include <gtest/gtest.h>

#include "scenarios/game_process.h"

namespace scenarios {
namespace {

// Every test gets a fresh fixture with its own temporary directory, so folder names such as "data"
// cannot collide between tests.
class DataDirScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    // `data` is a name inside the temporary directory, so an empty one would still give a real
    // path; the empty-name test therefore builds its own arguments.
    std::vector<std::string> Headless(const std::string& data, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", Path(data)};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // Waits until the game of `pid` holds the lock of `data` (it writes its id there then).
    bool WaitForLock(const std::string& data, pid_t pid, BackgroundGame& game) {
        const std::string expected = std::to_string(pid) + "\n";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Running() ends the wait early when the game exits, instead of sitting out the 60
        // seconds.
        while (std::chrono::steady_clock::now() < deadline && game.Running()) {
            // A missing lock file reads as empty text and just means another try. The whole text
            // must match, so process 4312 needs exactly "4312" and a newline.
            if (ReadText(dir.Path() / data / "lock") == expected) {
                return true;
            }
            usleep(10000);
        }
        return false;
    }
    testing_support::TempDir dir;
};

TEST_F(DataDirScenario, ASecondGameOnAFolderInUseIsRefusedAndACrashedOneBlocksNothing) {
    // The huge frame count keeps this game alive through the test; the destructor kills it if an
    // assertion returns early.
    BackgroundGame first(Headless("data", {"--frames", "2000000000"}));
    // Without this wait the second game could take the lock first.
    ASSERT_TRUE(WaitForLock("data", first.Pid(), first)) << first.Output();

    GameRun second = RunGame(Headless("data", {"--frames", "1", "--dump", "1:" + Path("d.json")}));
    EXPECT_EQ(second.exitCode, 2) << second.output;
    EXPECT_NE(second.output.find("Another game is running on the data folder " + Path("data") +
                                 " (process " + std::to_string(first.Pid()) + ")"),
              std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("Seed:"), std::string::npos) << "refused before it started";
    EXPECT_FALSE(std::filesystem::exists(Path("d.json")));
    EXPECT_TRUE(first.Running()) << "the first game goes on";

    GameRun elsewhere = RunGame(Headless("other", {"--frames", "1"}));
    EXPECT_EQ(elsewhere.exitCode, 0) << "another folder is free: " << elsewhere.output;

    // Kill() returns 137 (128 + 9) only if the signal ended the game, and it reaps the process
    // before the next run starts.
    EXPECT_EQ(first.Kill(), 128 + SIGKILL);
    ASSERT_TRUE(std::filesystem::exists(Path("data/lock"))) << "a crash leaves the file behind";
    GameRun after = RunGame(Headless("data", {"--frames", "1"}));
    EXPECT_EQ(after.exitCode, 0) << "a lock file nobody holds blocks nothing: " << after.output;
}

// Without --data-dir the game uses the player's folder; an empty name must not mean that.
TEST_F(DataDirScenario, AnEmptyFolderNameIsRefusedAndNothingIsWritten) {
    // Both variables point at folders the test never creates, so a fallback to the player's folder
    // would show up as one of them existing.
    GameRun run = RunGame({"--headless", "--frames", "1", "--data-dir", ""},
                          {"XDG_DATA_HOME=" + Path("xdg"), "HOME=" + Path("home")});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--data-dir expects a folder, got an empty name"), std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(Path("xdg")));
    EXPECT_FALSE(std::filesystem::exists(Path("home")));
}

}  // namespace
}  // namespace scenarios
