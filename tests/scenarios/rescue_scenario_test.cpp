// Captive civilians and the round through the real executable: a rescue is kept across a restart
// and a kill, its coin is paid once, rescuing the level's last civilian completes the round and
// "Next" loads the next level, and dying shows the failed screen whose "Retry" loads the same
// level again.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

// From the start at (0, -2) of the first level straight to its third civilian at (-17, 11.5),
// a way no wave guards; the walk ends on the civilian's spot, where its reward pad comes out.
const std::vector<Leg> kToTheThirdCivilian = {{{-17.0f, 13.5f}, 4.34, 0.0}};
// The centre of the result screens' button ("Next", "Retry") in the 540x960 window.
constexpr int kButtonX = 270;
constexpr int kButtonY = 362;

class RescueScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string Store() const { return Path("data/preferences.db"); }
    std::vector<std::string> Args(const nlohmann::json& events) const {
        return {"--headless",
                "--data-dir",
                Path("data"),
                "--input",
                WriteInput(dir, "input.json", events),
                "--prefs-trace",
                Path("trace.jsonl")};
    }
    GameRun Play(const nlohmann::json& events, std::vector<std::string> extra) {
        std::vector<std::string> args = Args(events);
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }
    nlohmann::json Record() {
        return nlohmann::json::parse(ReadStoredString(Store(), "MV.PlayerData").value_or("{}"));
    }
    // The frame of the first committed change of `key` to `value`, or -1.
    long long CommitFrame(const std::string& key, const std::string& value) {
        std::ifstream file(Path("trace.jsonl"));
        for (std::string line; std::getline(file, line);) {
            const nlohmann::json change = nlohmann::json::parse(line);
            if (change["key"] == key && change["value"].is_string() && change["value"] == value) {
                return change["frame"].get<long long>();
            }
        }
        return -1;
    }
    static size_t Count(const std::string& text, const std::string& what) {
        size_t count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++count;
        }
        return count;
    }
    static nlohmann::json WithTap(nlohmann::json events, double at) {
        events.push_back({{"t", at}, {"type", "down"}, {"x", kButtonX}, {"y", kButtonY}});
        events.push_back({{"t", at + 0.1}, {"type", "up"}, {"x", kButtonX}, {"y", kButtonY}});
        return events;
    }

    testing_support::TempDir dir;
};

TEST_F(RescueScenario, ARescuedCivilianIsGoneAfterAKillAndARestartAndItsCoinIsPaidOnce) {
    // Past the first launch's starting money.
    ASSERT_EQ(RunGame({"--headless", "--data-dir", Path("data"), "--frames", "90"}).exitCode, 0);
    const long long start = ReadStoredInt(Store(), "c_wallet_0").value_or(-1);
    ASSERT_GE(start, 0);
    {
        // Killed, as a phone kills an app, once the coin has reached the wallet: no exit save.
        BackgroundGame game(Args(WalkEvents(kToTheThirdCivilian)));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (CommitFrame("c_wallet_0", std::to_string(start + 1)) < 0 && game.Running() &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_GE(CommitFrame("c_wallet_0", std::to_string(start + 1)), 0) << game.Output();
        EXPECT_EQ(game.Kill(), 128 + 9);
    }
    const nlohmann::json killed = Record()["levelData"][0];
    EXPECT_EQ(killed["savedCivilians"], nlohmann::json::array({3}));
    EXPECT_EQ(killed["collectedCivilianCount"], 1);
    EXPECT_EQ(killed["collectedCivilianRescueCoinsCount"], 1)
        << "the coin and its count reach the store together";

    GameRun again = Play(WalkEvents(kToTheThirdCivilian),
                         {"--seconds", "10", "--dump", "150:" + Path("restart.json")});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json restart = ReadJsonFile(Path("restart.json"));
    EXPECT_EQ(FindNamed(restart, "Civilian 3"), nullptr);
    EXPECT_EQ(FindNamed(restart, "Civilian 3 Reward"), nullptr);
    EXPECT_NE(FindNamed(restart, "Civilian 1"), nullptr);
    EXPECT_NE(FindNamed(restart, "Civilian 2"), nullptr);
    EXPECT_EQ(ReadStoredInt(Store(), "c_wallet_0"), start + 1)
        << "walking there again pays nothing";
    const nlohmann::json level = Record()["levelData"][0];
    EXPECT_EQ(level["savedCivilians"], nlohmann::json::array({3}));
    EXPECT_EQ(level["collectedCivilianCount"], 1);
    EXPECT_EQ(Count(again.output, "civilianUnlock"), 0u);
}

TEST_F(RescueScenario,
       RescuingTheLevelsLastCivilianCompletesTheRoundOnceAndNextLoadsTheSecondLevel) {
    ASSERT_EQ(RunGame({"--headless", "--data-dir", Path("data"), "--frames", "2"}).exitCode, 0);
    const long long start = ReadStoredInt(Store(), "c_wallet_0").value_or(-1);
    // Two of the first level's civilians were rescued and counted on an earlier visit.
    ASSERT_TRUE(WriteStoredString(
        Store(), "MV.PlayerData",
        R"({"levelData":[{"savedCivilians":[1,2],"collectedCivilianCount":2}]})"));
    GameRun run = Play(WithTap(WalkEvents(kToTheThirdCivilian), 11.0),
                       {"--seconds", "13", "--dump", "620:" + Path("completed.json"), "--dump",
                        "770:" + Path("next.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(Count(run.output, ">>> LEVEL COMPLETE "), 1u) << run.output;
    const nlohmann::json completed = ReadJsonFile(Path("completed.json"));
    const nlohmann::json* screen = FindObject(completed, "UI/RoundCompletedScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE((*screen)["activeInHierarchy"].get<bool>());
    EXPECT_EQ(ReadStoredInt(Store(), "qv_current_level"), 1);
    size_t advances = 0;
    for (const auto& [key, value] : ReadTrace(Path("trace.jsonl"))) {
        advances += key == "qv_current_level" ? 1 : 0;
    }
    EXPECT_EQ(advances, 1u) << "the level counter is saved once";
    const nlohmann::json level = Record()["levelData"][0];
    EXPECT_EQ(level["savedCivilians"], nlohmann::json::array({1, 2, 3}));
    EXPECT_EQ(level["collectedCivilianCount"], 0) << "the goal's count starts again";
    EXPECT_GE(ReadStoredInt(Store(), "c_wallet_0").value_or(-1), start + 50)
        << "the round's reward is paid";

    const nlohmann::json next = ReadJsonFile(Path("next.json"));
    EXPECT_NE(FindNamed(next, "Level 2"), nullptr);
    EXPECT_EQ(FindNamed(next, "Level 1"), nullptr);
    const nlohmann::json* tapToStart = FindObject(next, "UI/TapToStartScreen");
    ASSERT_NE(tapToStart, nullptr);
    EXPECT_TRUE((*tapToStart)["activeInHierarchy"].get<bool>());
}

TEST_F(RescueScenario, DyingInAFightShowsTheFailedScreenAndRetryLoadsTheSameLevelAgain) {
    // Into the west wave at (-17, -6) and standing at its heart: with this seed the creatures
    // overwhelm the hero (the shooting side wins with others), who respawns 4.5 s later as the
    // round fails.
    const nlohmann::json events = WithTap(WalkEvents({{{-17.0f, -4.0f}, 3.5, 0.0}}), 40.0);
    GameRun run =
        Play(events, {"--seed", "7", "--seconds", "43", "--dump", "2340:" + Path("failed.json"),
                      "--dump", "2560:" + Path("retry.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const nlohmann::json failed = ReadJsonFile(Path("failed.json"));
    const nlohmann::json* screen = FindObject(failed, "UI/RoundFailedScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE((*screen)["activeInHierarchy"].get<bool>());
    EXPECT_EQ(Count(run.output, ">>> LEVEL COMPLETE "), 0u);
    EXPECT_EQ(ReadStoredInt(Store(), "qv_current_level").value_or(0), 0);

    const nlohmann::json retry = ReadJsonFile(Path("retry.json"));
    EXPECT_NE(FindNamed(retry, "Level 1"), nullptr) << "the same level again";
    const nlohmann::json* tapToStart = FindObject(retry, "UI/TapToStartScreen");
    ASSERT_NE(tapToStart, nullptr);
    EXPECT_TRUE((*tapToStart)["activeInHierarchy"].get<bool>());
    const nlohmann::json* again = FindObject(retry, "UI/RoundFailedScreen");
    EXPECT_TRUE(again == nullptr || !(*again)["activeInHierarchy"].get<bool>());
}

}  // namespace
}  // namespace scenarios
