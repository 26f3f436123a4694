// The autopilot plays the game through on a fresh save: each level's economy, its fights and its
// rescues until the round completes, then "Next" and on to the next level.
#include <gtest/gtest.h>

#include <regex>

#include "scenarios/game_process.h"
#include "scenarios/prefs_reader.h"

namespace scenarios {
namespace {

// What the log says happened on one level, from its "level loaded" line to the next one (a
// failed round's retries included).
struct LevelPlay {
    std::string level;
    int unlocks = 0;
    int wavesWon = 0;
    int rescues = 0;
    bool completed = false;
};

int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

std::vector<LevelPlay> LevelsPlayed(const std::string& output) {
    std::vector<LevelPlay> plays;
    const std::regex loaded(R"(\[info\] level loaded (.+) at [0-9]+\.[0-9] s\n)");
    std::vector<std::pair<size_t, std::string>> starts;
    for (std::sregex_iterator it(output.begin(), output.end(), loaded), end; it != end; ++it) {
        starts.emplace_back(it->position(), (*it)[1]);
    }
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t end = i + 1 < starts.size() ? starts[i + 1].first : output.size();
        const std::string part = output.substr(starts[i].first, end - starts[i].first);
        // A failed round loads its level again: the retry goes on with the same level.
        if (plays.empty() || plays.back().completed || plays.back().level != starts[i].second) {
            plays.push_back({starts[i].second});
        }
        LevelPlay& play = plays.back();
        play.unlocks += Occurrences(part, "[info] unlocked ");
        play.wavesWon += Occurrences(part, "[info] Wave> Complete! ");
        play.rescues += Occurrences(part, "[info] rescued a civilian at ");
        play.completed = part.find("[info] round completed at ") != std::string::npos;
    }
    return plays;
}

class BotLevelsScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    GameRun Bot(const std::string& data, const std::string& seed, const std::string& seconds) {
        return RunGame({"--headless", "--bot", "--data-dir", Path(data), "--seed", seed,
                        "--seconds", seconds});
    }
    testing_support::TempDir dir;
};

// A played level counts once it opened a gate, won a wave, rescued its three civilians and
// completed; the next level's "level loaded" line after it shows "Next" was pressed.
void ExpectFinished(const LevelPlay& play, const std::string& level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(play.level, level);
    EXPECT_GE(play.unlocks, 1) << "the economy got going";
    EXPECT_GE(play.wavesWon, 1) << "a placed fight was won";
    EXPECT_EQ(play.rescues, 3);
    EXPECT_TRUE(play.completed);
}

TEST_F(BotLevelsScenario, TenMinutesOnAFreshSavePlayTheFirstThreeLevelsToTheEnd) {
    GameRun run = Bot("data", "1", "600");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const std::vector<LevelPlay> plays = LevelsPlayed(run.output);
    ASSERT_GE(plays.size(), 4u) << run.output;
    const char* levels[] = {"Level 1", "Level 2", "Level 3"};
    for (size_t i = 0; i < 3; ++i) {
        ExpectFinished(plays[i], levels[i]);
    }
    EXPECT_NE(run.output.find("[info] upgraded "), std::string::npos) << "the store was used";
    // A round that failed reloads its level; every completion moves the saved counter on.
    EXPECT_GE(ReadStoredInt(Path("data/preferences.db"), "qv_current_level").value_or(0), 3);
}

// Seeds on which the bot once stood aside from the first level's south fight (past the market)
// once its side was hurt, so its third civilian stayed captive.
TEST_F(BotLevelsScenario, OtherSeedsFinishTheFirstLevelThroughBothFights) {
    const char* seeds[] = {"2", "7"};
    for (const char* seed : seeds) {
        SCOPED_TRACE(std::string("seed ") + seed);
        GameRun run = Bot(std::string("data") + seed, seed, "240");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        const std::vector<LevelPlay> plays = LevelsPlayed(run.output);
        ASSERT_GE(plays.size(), 2u) << run.output;
        ExpectFinished(plays[0], "Level 1");
        EXPECT_EQ(plays[0].wavesWon, 2) << "the west and the south fights";
        EXPECT_EQ(plays[1].level, "Level 2");
        EXPECT_GE(
            ReadStoredInt(Path(std::string("data") + seed + "/preferences.db"), "qv_current_level")
                .value_or(0),
            1);
    }
}

}  // namespace
}  // namespace scenarios
