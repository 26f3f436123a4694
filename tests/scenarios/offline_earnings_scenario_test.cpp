// Earnings for time away through the real executable, with the calendar set by --utc: the
// welcome-back screen over the tap-to-start screen, "Collect" paying the amount into the
// wallet, and kills before and right after collecting that neither lose nor repeat a payment.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "scenarios/game_process.h"
#include "scenarios/prefs_reader.h"
#include "support/temp_dir.h"

namespace scenarios {
namespace {

constexpr long long kLastPlayed = 1767225600;  // 2026-01-01 00:00 UTC
// "Collect" on the welcome-back panel in a 540x960 window.
constexpr int kCollectX = 270;
constexpr int kCollectY = 387;

// An object missing from the dump counts as not shown.
bool Shown(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* object = FindObject(dump, path);
    return object != nullptr && (*object)["activeInHierarchy"].get<bool>();
}

// Each test gets a new fixture and so a freshly seeded store. The runs within one test share that
// store, which is how a later start sees what an earlier one left.
class OfflineEarningsScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string Store() const { return Path("data/preferences.db"); }

    // A store whose last session ended at kLastPlayed earning 100 a minute, with 50 in the
    // wallet and the starting money given long ago.
    void SetUp() override {
        // This short run makes the game create its store and table, which the writes below need.
        // It has to come first, because the game also saves values of its own on exit.
        ASSERT_EQ(RunGame({"--headless", "--data-dir", Path("data"), "--frames", "2"}).exitCode, 0);
        ASSERT_TRUE(WriteStoredInt(Store(), "offline_last_played", kLastPlayed));
        // Ten minutes at this rate make 1000, while the tests expect 300, so the amount paid is
        // not the plain product of rate and time.
        ASSERT_TRUE(WriteStoredInt(Store(), "offline_income_per_hour", 6000));
        ASSERT_TRUE(WriteStoredInt(Store(), "c_wallet_0", 50));
        ASSERT_TRUE(WriteStoredInt(Store(), "arcade_idle_mechanic:is_first_launch", 0));
    }
    // Sets no length for the run: callers of RunGame append --seconds, and background runs are
    // ended by Kill. The counter gives each run of a test its own input file.
    std::vector<std::string> Args(long long utc, const nlohmann::json& events) {
        return {"--headless",
                "--data-dir",
                Path("data"),
                "--seed",
                "5",
                "--utc",
                std::to_string(utc),
                "--input",
                WriteInput(dir, "input" + std::to_string(++inputs) + ".json", events)};
    }
    static nlohmann::json TapCollectAt(double t) {
        return nlohmann::json::array(
            {{{"t", t}, {"type", "down"}, {"x", kCollectX}, {"y", kCollectY}},
             {{"t", t + 0.1}, {"type", "up"}, {"x", kCollectX}, {"y", kCollectY}}});
    }
    // Waits (up to 60 s) until the background game has logged `line`.
    static bool WaitForLine(BackgroundGame& game, const std::string& line) {
        // 600 rounds of 100 ms make the 60 s. The loop ends early when the game has exited, as no
        // more output can come.
        for (int i = 0; i < 600 && game.Running(); ++i) {
            if (game.Output().find(line) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // One last look, because the line may have been logged between the last search and the
        // exit or timeout.
        return game.Output().find(line) != std::string::npos;
    }
    // Meant for use after the run has ended, when the store holds its final values.
    std::optional<long long> Stored(const std::string& key) { return ReadStoredInt(Store(), key); }

    testing_support::TempDir dir;
    int inputs = 0;
};

TEST_F(OfflineEarningsScenario, TenMinutesAwayShowTheWelcomeScreenAndCollectPaysTheWallet) {
    std::vector<std::string> args = Args(kLastPlayed + 600, TapCollectAt(3.0));
    // At 60 frames a second, frame 150 is 2.5 s, before the tap at 3.0 s, and frame 330 is 5.5 s,
    // well after it.
    args.insert(args.end(), {"--seconds", "6", "--dump", "150:" + Path("welcome.json"), "--dump",
                             "330:" + Path("after.json")});
    GameRun run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Offline earnings: 300 for 600 s away"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Offline earnings collected: 300"), std::string::npos);

    const nlohmann::json welcome = ReadJsonFile(Path("welcome.json"));
    EXPECT_TRUE(Shown(welcome, "UI/WelcomeBackScreen"));
    EXPECT_TRUE(Shown(welcome, "UI/TapToStartScreen")) << "the welcome screen lies over it";
    const nlohmann::json after = ReadJsonFile(Path("after.json"));
    EXPECT_FALSE(Shown(after, "UI/WelcomeBackScreen"));
    EXPECT_TRUE(Shown(after, "UI/TapToStartScreen"));

    // The 50 seeded in SetUp plus the 300 collected.
    EXPECT_EQ(Stored("c_wallet_0"), 350);
    EXPECT_EQ(Stored("offline_pending"), 0);
    // Saved at the exit, six seconds after the start.
    EXPECT_GE(Stored("offline_last_played").value_or(0), kLastPlayed + 605);
    // The game's calendar runs on from --utc: 600 s away plus 6 s of play is 606, and the lower
    // bound leaves a second for rounding.
    EXPECT_LE(Stored("offline_last_played").value_or(0), kLastPlayed + 606);
}

TEST_F(OfflineEarningsScenario, AKillOnTheWelcomeScreenPaysTheSameAmountOnceAtTheNextStart) {
    {
        // No input events, so the welcome screen stays up and nothing is collected before the
        // kill.
        BackgroundGame game(Args(kLastPlayed + 600, nlohmann::json::array()));
        ASSERT_TRUE(WaitForLine(game, "Welcome back: 300 to collect")) << game.Output();
        // 128 + 9 is the usual exit status for a process ended by SIGKILL. It shows that the game
        // was still running and had no chance to save on exit.
        EXPECT_EQ(game.Kill(), 128 + 9);
    }
    EXPECT_EQ(Stored("c_wallet_0"), 50) << "nothing paid before Collect";
    // The amount must already be in the store while the screen is up, or the kill would lose it.
    EXPECT_EQ(Stored("offline_pending"), 300);

    // Only 60 s after the first start's time, yet the screen must still offer the old 300 for the
    // old 600 s.
    std::vector<std::string> args = Args(kLastPlayed + 660, TapCollectAt(3.0));
    args.insert(args.end(), {"--seconds", "5"});
    GameRun second = RunGame(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Welcome back: 300 to collect for 600 s away"), std::string::npos)
        << second.output;
    // The colon and space matter: "Offline earnings collected: 300" is logged in this run too and
    // must not match.
    EXPECT_EQ(second.output.find("Offline earnings: "), std::string::npos)
        << "a minute since the kill is no new absence";
    EXPECT_EQ(Stored("c_wallet_0"), 350);

    // A third start, with the amount already collected, must show no welcome screen and leave the
    // wallet alone.
    args = Args(kLastPlayed + 700, nlohmann::json::array());
    args.insert(args.end(), {"--seconds", "4"});
    GameRun third = RunGame(args);
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(third.output.find("Welcome back"), std::string::npos) << third.output;
    EXPECT_EQ(Stored("c_wallet_0"), 350);
}

TEST_F(OfflineEarningsScenario, AKillRightAfterCollectingNeverPaysAgain) {
    {
        BackgroundGame game(Args(kLastPlayed + 600, TapCollectAt(2.5)));
        ASSERT_TRUE(WaitForLine(game, "Offline earnings collected: 300")) << game.Output();
        // The kill follows within about one polling step of the log line, so the checks below pass
        // only if the payment is stored by then without a normal exit.
        game.Kill();
    }
    EXPECT_EQ(Stored("c_wallet_0"), 350);
    // Wallet and pending amount belong together: a paid wallet with 300 still pending would be
    // paid again at the next start.
    EXPECT_EQ(Stored("offline_pending"), 0);

    std::vector<std::string> args = Args(kLastPlayed + 630, nlohmann::json::array());
    args.insert(args.end(), {"--seconds", "4"});
    GameRun next = RunGame(args);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find("Welcome back"), std::string::npos) << next.output;
    EXPECT_EQ(Stored("c_wallet_0"), 350);
}

TEST_F(OfflineEarningsScenario, TheBotCollectsOnTheWelcomeScreenAndThenPlays) {
    // There is no --input here, so the bot itself must press "Collect" and then start the round.
    // Frame 600 is the end of the 10 s.
    GameRun run = RunGame({"--headless", "--data-dir", Path("data"), "--seed", "9", "--utc",
                           std::to_string(kLastPlayed + 600), "--bot", "--seconds", "10", "--dump",
                           "600:" + Path("end.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Offline earnings collected: 300"), std::string::npos) << run.output;
    EXPECT_TRUE(Shown(ReadJsonFile(Path("end.json")), "UI/GameplayScreen"))
        << "the bot went on to tap to start";
    EXPECT_EQ(Stored("offline_pending"), 0);
}

}  // namespace
}  // namespace scenarios
