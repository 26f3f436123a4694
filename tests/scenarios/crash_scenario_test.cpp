// Killing the game at random moments of a play session never leaves a store that fails to load,
// nor a value the game never committed.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <random>
#include <set>

#include "scenarios/game_process.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

class CrashScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

    // Tap to start, take money at the cash desk, then stand on the orchard's pad and pay, then
    // fetch crates and pay the warehouse's pad with them.
    std::string Session() const {
        return WriteWalk(dir, "session.json",
                         {{{3.8f, 0.2f}, 0.76, 3.0},
                          {{-3.8f, 8.4f}, 1.84, 6.0},
                          {{-3.6f, -8.4f}, 1.83, 4.0},
                          {{11.0f, 5.0f}, 2.42, 5.0}});
    }

    // Every value each key was committed with, from a trace.
    static std::map<std::string, std::set<std::string>> Committed(const std::string& trace) {
        std::map<std::string, std::set<std::string>> values;
        std::ifstream file(trace);
        for (std::string line; std::getline(file, line);) {
            const nlohmann::json change = nlohmann::json::parse(line);
            values[change["key"]].insert(
                change["value"].is_null() ? "<deleted>" : change["value"].get<std::string>());
        }
        return values;
    }

    // The store's keys and values as text, or an error when it cannot be read whole.
    static std::map<std::string, std::string> ReadStore(const std::string& path,
                                                        std::string& error) {
        std::map<std::string, std::string> values;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            error = "cannot open";
            sqlite3_close(db);
            return values;
        }
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        if (sqlite3_step(check) != SQLITE_ROW ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok") {
            error = "integrity check failed";
        }
        sqlite3_finalize(check);
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &rows, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                const char* value = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
                values[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
                    value ? value : "";
            }
        } else if (error.empty()) {
            error = "no preferences table";
        }
        sqlite3_finalize(rows);
        sqlite3_close(db);
        return values;
    }

    testing_support::TempDir dir;
};

TEST_F(CrashScenario, KillsAtRandomMomentsLeaveOnlyCommittedValuesAndTheGameStartsAgain) {
    const std::string input = Session();
    const std::vector<std::string> session = {"--headless", "--seed",  "1",  "--frames",
                                              "1800",       "--input", input};

    // The reference run: every value the session ever commits.
    std::vector<std::string> reference = session;
    reference.insert(reference.end(),
                     {"--data-dir", Path("reference"), "--prefs-trace", Path("reference.jsonl")});
    const auto started = std::chrono::steady_clock::now();
    GameRun full = RunGame(reference);
    ASSERT_EQ(full.exitCode, 0) << full.output;
    const auto length = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    const auto committed = Committed(Path("reference.jsonl"));
    ASSERT_TRUE(committed.count("c_wallet_0"));
    ASSERT_TRUE(committed.count("arcade_idle_mechanic:unlockables_remaining_costs"));
    ASSERT_GT(committed.at("arcade_idle_mechanic:unlockables_remaining_costs").size(), 1u)
        << "the session pays for zones";

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> moment(5, static_cast<int>(length.count()));
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        const std::string data = Path("run" + std::to_string(attempt));
        std::vector<std::string> args = session;
        args.insert(args.end(), {"--data-dir", data});
        RunGame(args, {}, std::chrono::milliseconds(moment(random)));

        std::string error;
        const auto stored = ReadStore(data + "/preferences.db", error);
        if (std::filesystem::exists(data + "/preferences.db")) {
            EXPECT_EQ(error, "");
        }
        for (const auto& [key, value] : stored) {
            const auto known = committed.find(key);
            ASSERT_NE(known, committed.end()) << key;
            EXPECT_TRUE(known->second.count(value)) << key << " = " << value;
        }
        // Starting again loads the store without a complaint.
        GameRun again = RunGame({"--headless", "--frames", "120", "--data-dir", data});
        EXPECT_EQ(again.exitCode, 0) << again.output;
        EXPECT_EQ(again.output.find("orrupt"), std::string::npos) << again.output;
        EXPECT_EQ(again.output.find("nreadable"), std::string::npos) << again.output;
    }
}

}  // namespace
}  // namespace scenarios
