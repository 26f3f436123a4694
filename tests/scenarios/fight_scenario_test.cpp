// Fights through the real executable: the dark's countdown on the first level, and a wave won in
// an earlier session that is never offered again.
#include <gtest/gtest.h>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

const std::string kPlayerData = "MV.PlayerData";

class FightScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string Store() const { return Path("data/preferences.db"); }

    GameRun Play(std::vector<std::string> extra, int frames) {
        std::vector<std::string> args = {"--headless",          "--seed",     "1",
                                         "--data-dir",          Path("data"), "--frames",
                                         std::to_string(frames)};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }

    static int Lines(const std::string& output, const std::string& line) {
        int count = 0;
        for (size_t at = output.find(line); at != std::string::npos;
             at = output.find(line, at + line.size())) {
            ++count;
        }
        return count;
    }

    // Enemies standing free in the scene, outside any wave (those the dark sends).
    static int LooseEnemies(const nlohmann::json& dump) {
        int count = 0;
        for (const auto& object : dump["objects"]) {
            const std::string name = object["name"];
            if (name.rfind("Enemy", 0) == 0 && object["activeInHierarchy"] == true) {
                ++count;
            }
        }
        return count;
    }

    testing_support::TempDir dir;
};

struct DarkCase {
    const char* name;
    std::vector<Leg> walk;
    bool fight;
    friend void PrintTo(const DarkCase& row, std::ostream* os) { *os << row.name; }
};

class DarkScenario : public FightScenario, public ::testing::WithParamInterface<DarkCase> {};

// The camp's light reaches 8 units from the start: three seconds north-west put the player
// about 15 units out, past the warning distance, well away from both waves.
TEST_P(DarkScenario, LeavingTheLightStartsTheCountdownAndOnlyStayingOutStartsTheFight) {
    const DarkCase& row = GetParam();
    const std::string input = WriteWalk(dir, "walk.json", row.walk);
    GameRun run = Play({"--input", input, "--dump", "1199:" + Path("end.json")}, 1200);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Lines(run.output, "enter to unsafe zone"), 1) << run.output;
    EXPECT_EQ(Lines(run.output, "Time left! Fight!"), row.fight ? 1 : 0);
    EXPECT_EQ(Lines(run.output, "exit from unsafe zone"), row.fight ? 0 : 1);
    const int enemies = LooseEnemies(ReadJsonFile(Path("end.json")));
    if (row.fight) {
        EXPECT_GE(enemies, 9) << "nine out of the ground, and the spawners' on top";
    } else {
        EXPECT_EQ(enemies, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, DarkScenario,
                         ::testing::Values(DarkCase{"StayOut", {{{-1.0f, 1.0f}, 3.0, 12.0}}, true},
                                           DarkCase{"ComeBackInTime",
                                                    {{{-1.0f, 1.0f}, 3.0, 3.0},
                                                     {{1.0f, -1.0f}, 3.0, 9.0}},
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first run makes the store; the won wave is then written into its progress record as a
// finished session would have left it.
TEST_F(FightScenario, AWaveWonInAnEarlierSessionIsNotOfferedAgain) {
    GameRun first = Play({"--dump", "99:" + Path("first.json")}, 100);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json before = ReadJsonFile(Path("first.json"));
    ASSERT_NE(FindNamed(before, "West Fight"), nullptr);
    ASSERT_NE(FindNamed(before, "South Fight"), nullptr);

    const std::string won =
        R"({"levelData":[{"waves":{"completedUids":["l1-west"]}}],"tutorialCurrentId":0})";
    ASSERT_TRUE(WriteStoredString(Store(), kPlayerData, won));
    GameRun second = Play({"--dump", "99:" + Path("second.json")}, 100);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const nlohmann::json after = ReadJsonFile(Path("second.json"));
    EXPECT_EQ(FindNamed(after, "West Fight"), nullptr) << "won: gone with its standing enemies";
    EXPECT_NE(FindNamed(after, "South Fight"), nullptr) << "the other wave is still offered";

    const std::optional<std::string> stored = ReadStoredString(Store(), kPlayerData);
    ASSERT_TRUE(stored.has_value());
    const nlohmann::json record = nlohmann::json::parse(*stored);
    EXPECT_EQ(record["levelData"][0]["waves"]["completedUids"], nlohmann::json({"l1-west"}))
        << "the run keeps the won wave in the record";
}

}  // namespace
}  // namespace scenarios
