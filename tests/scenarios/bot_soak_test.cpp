// The soak: the autopilot plays half an hour of game time on each level of the collection, on
// one save, restarted every few minutes and now and then killed (SIGKILL) at a random moment.
// No run may log an error or crash, every restart must load a level, the world must not grow
// without bound, and the wallet must never be committed below zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

#include "scenarios/game_process.h"
#include "scenarios/prefs_reader.h"

namespace scenarios {
namespace {

constexpr double kGameSeconds = 30 * 60;
constexpr double kDt = 1.0 / 30.0;
// Game seconds between restarts.
constexpr double kShortestRun = 120;
constexpr double kLongestRun = 300;
// The share of runs that are killed instead of running to their end.
constexpr double kKillChance = 0.3;

// The level addresses of the collection, in play order.
std::vector<std::string> Levels() {
    const nlohmann::json collection = ReadJsonFile(std::filesystem::path(GAME_ASSETS_DIR) /
                                                   "configs/levels/levels_collection.json");
    return collection["Levels"].get<std::vector<std::string>>();
}

// The name of a level's root object, as the bot's "level loaded" milestone gives it.
std::string LevelName(const std::string& address) {
    return ReadJsonFile(std::filesystem::path(GAME_ASSETS_DIR) / (address + ".json"))["name"];
}

// Every key and value of a store, one per line, for a report.
std::string StoreContents(const std::string& path) {
    std::string text;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences ORDER BY key", -1, &rows,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                const unsigned char* value = sqlite3_column_text(rows, 1);
                text += std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) +
                        " = " + (value ? reinterpret_cast<const char*>(value) : "NULL") + "\n";
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return text;
}

// What the bot did on a level over the session: placed fights won, civilians rescued.
struct Coverage {
    int wavesWon = 0;
    int rescues = 0;
};

// Adds up a run's fights and rescues by the level each happened on (after its "level loaded
// <name> at <t> s" line).
void Tally(const std::string& output, std::map<std::string, Coverage>& coverage) {
    const std::string mark = "[info] level loaded ";
    std::istringstream lines(output);
    std::string level;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(mark, 0) == 0) {
            level = line.substr(mark.size(), line.rfind(" at ") - mark.size());
        } else if (!level.empty() && line.rfind("[info] Wave> Complete! ", 0) == 0) {
            ++coverage[level].wavesWon;
        } else if (!level.empty() && line.rfind("[info] rescued a civilian at ", 0) == 0) {
            ++coverage[level].rescues;
        }
    }
}

// What went wrong in one run, as readable lines (empty: nothing).
struct RunReport {
    std::vector<std::string> faults;
    int entities = -1;  // at the end of a run that was not killed
    std::string level;  // the level loaded last
};

// The name in the run's last "level loaded <name> at <t> s" line.
std::string LastLevel(const std::string& output) {
    const std::string mark = "[info] level loaded ";
    const size_t at = output.rfind(mark);
    if (at == std::string::npos) {
        return "";
    }
    const size_t begin = at + mark.size();
    return output.substr(begin, output.find(" at ", begin) - begin);
}

class BotSoak : public ::testing::TestWithParam<int> {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

    // Commits of the wallet below zero in a run's trace; a killed run may end in a cut line.
    static void CheckTrace(const std::string& trace, bool killed, RunReport& report) {
        std::ifstream file(trace);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            const nlohmann::json change = nlohmann::json::parse(lines[i], nullptr, false);
            if (change.is_discarded()) {
                if (!(killed && i + 1 == lines.size())) {
                    report.faults.push_back("unreadable trace line: " + lines[i]);
                }
                continue;
            }
            if (change["key"] == "c_wallet_0" && change["value"].is_number() &&
                change["value"].get<long long>() < 0) {
                report.faults.push_back("wallet committed below zero: " + lines[i]);
            }
        }
    }

    static void CheckOutput(const GameRun& run, bool killed, RunReport& report) {
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("[error]", 0) == 0) {
                report.faults.push_back(line);
            }
        }
        const bool sigkill = run.exitCode == 128 + SIGKILL;
        if (run.exitCode != 0 && !(killed && sigkill)) {
            report.faults.push_back("exit status " + std::to_string(run.exitCode));
        }
        if (run.exitCode == 0 && run.output.find("[info] level loaded ") == std::string::npos) {
            report.faults.push_back("no level was loaded");
        }
    }

    // One start of the game: `seconds` of game time, killed after `killAfter` when set.
    RunReport Run(int index, double seconds, uint64_t seed, std::chrono::milliseconds killAfter,
                  std::string& output) {
        const int frames = static_cast<int>(seconds / kDt + 0.5);
        const std::string n = std::to_string(index);
        const std::vector<std::string> args = {
            "--headless", "--bot",
            // The first start asks the analytics question, which the autopilot answers.
            "--consent", "ask", "--seed", std::to_string(seed), "--dt", "0.0333333", "--frames",
            std::to_string(frames), "--data-dir", Path("data"), "--prefs-trace",
            Path("trace" + n + ".jsonl"), "--dump",
            std::to_string(frames) + ":" + Path("end" + n + ".json")};
        const bool killed = killAfter.count() > 0;
        GameRun run = RunGame(args, {}, killAfter);
        output = run.output;
        RunReport report;
        CheckOutput(run, killed, report);
        CheckTrace(Path("trace" + n + ".jsonl"), killed, report);
        if (run.exitCode == 0) {
            report.entities =
                static_cast<int>(ReadJsonFile(Path("end" + n + ".json"))["entities"].size());
            report.level = LastLevel(run.output);
        }
        return report;
    }

    testing_support::TempDir dir;
};

TEST_P(BotSoak, HalfAnHourWithRestartsAndKillsStaysSound) {
    const int level = GetParam();
    const std::string name = LevelName(Levels().at(level));
    std::mt19937_64 random(20260500 + level);
    std::uniform_real_distribution<double> length(kShortestRun, kLongestRun);
    std::uniform_real_distribution<double> moment(0.05, 0.95);
    std::bernoulli_distribution kill(kKillChance);

    // The level to play is set in the store before the first start.
    ASSERT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", Path("data")}).exitCode, 0);
    ASSERT_TRUE(WriteStoredInt(Path("data/preferences.db"), "qv_current_level", level));

    const auto started = std::chrono::steady_clock::now();
    double played = 0;
    double wallPerGameSecond = 0;
    int runs = 0;
    int kills = 0;
    std::map<std::string, std::vector<int>> entities;  // at the ends of runs, by level
    std::map<std::string, Coverage> coverage;
    while (played < kGameSeconds) {
        const double seconds = std::min(length(random), kGameSeconds - played);
        const uint64_t seed = random();
        const bool killing = runs > 0 && kill(random);
        const auto killAfter = std::chrono::milliseconds(
            killing ? static_cast<long long>(moment(random) * seconds * wallPerGameSecond * 1000)
                    : 0);
        SCOPED_TRACE("run " + std::to_string(runs) + " (--seed " + std::to_string(seed) +
                     (killing ? ", killed after " + std::to_string(killAfter.count()) + " ms"
                              : std::string()) +
                     "), data dir " + Path("data"));
        const auto runStarted = std::chrono::steady_clock::now();
        std::string output;
        const RunReport report = Run(runs, seconds, seed, killAfter, output);
        Tally(output, coverage);
        EXPECT_TRUE(report.faults.empty()) << ::testing::PrintToString(report.faults) << "\n"
                                           << output;
        if (runs == 0) {
            EXPECT_NE(output.find("[info] level loaded " + name + " at "), std::string::npos)
                << output;
        }
        if (report.entities >= 0) {
            played += seconds;
            entities[report.level].push_back(report.entities);
            wallPerGameSecond =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - runStarted)
                    .count() /
                seconds;
        } else {
            ++kills;
        }
        ++runs;
        if (HasFailure()) {
            ADD_FAILURE() << "the store after the failing run:\n"
                          << StoreContents(Path("data/preferences.db"));
            break;
        }
    }

    // On each level played (rounds may complete and lead on), the world holds about as much late
    // in the session as it did early on. A run may end in a fight with its enemies up, so the
    // late runs are judged by the smallest world among them: what leaks is in every one.
    for (const auto& [level, counts] : entities) {
        if (counts.size() < 4) {
            continue;
        }
        const size_t half = counts.size() / 2;
        const int early = *std::max_element(counts.begin(), counts.begin() + half);
        const int late = *std::min_element(counts.begin() + half, counts.end());
        EXPECT_LE(late, early + early / 4 + 20)
            << level << ": " << ::testing::PrintToString(counts);
    }
    // The session's own level saw its fights and its rescues (it finishes in a few minutes, and
    // the bot goes on to the later levels).
    EXPECT_GE(coverage[name].wavesWon, 1) << name;
    EXPECT_GE(coverage[name].rescues, 1) << name;
    std::cout << name << ": " << runs << " runs, " << kills << " killed, " << played
              << " s of game time in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
              << " s; entities at the ends of runs " << ::testing::PrintToString(entities)
              << "; waves won and rescues by level";
    for (const auto& [level, seen] : coverage) {
        std::cout << " " << level << " " << seen.wavesWon << "/" << seen.rescues;
    }
    std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, BotSoak, ::testing::Range(0, static_cast<int>(Levels().size())),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace scenarios
