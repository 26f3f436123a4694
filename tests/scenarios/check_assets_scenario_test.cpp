// `game --check-assets` on the real assets and on copies with one kind of fault each: every
// problem is a line naming the asset's address and where in it, and the exit status says
// whether there was any.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/game_process.h"

namespace scenarios {
namespace {

// Runs the game executable in its asset-checking mode and judges it by its exit status and printed
// text. One test checks the untouched assets. The parameterized test copies them into a temporary
// directory, lets the row's breakIt damage the copy, then compares the output with what that row
// expects. EditJson and Wave build the damage, and LinesEqualTo counts the resulting reports. The
// damage has to fall between the copy and the run, and it never touches GAME_ASSETS_DIR itself.
TEST(CheckAssetsScenario, TheRealAssetsHaveNoProblems) {
    const GameRun run = RunGame({"--check-assets", "--assets", GAME_ASSETS_DIR});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // regex_match has to cover the whole output, so one extra line fails the test. The leading
    // [1-9] refuses a count of 0, so a check that found no assets cannot pass.
    EXPECT_TRUE(
        std::regex_match(run.output, std::regex("Checked [1-9][0-9]* assets: no problems\n")))
        << run.output;
}

// How many lines of the output are exactly `line`.
int LinesEqualTo(const std::string& output, const std::string& line) {
    int count = 0;
    std::istringstream stream(output);
    for (std::string text; std::getline(stream, text);) {
        // The whole line is compared, so a longer line that merely contains the text does not
        // count.
        count += text == line ? 1 : 0;
    }
    return count;
}

// Reads the file fully before opening it for writing, because opening the output stream empties
// it. The stream is a temporary that closes at the end of its statement, so the edit is on disk
// before the game starts.
void EditJson(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json json = ReadJsonFile(file);
    edit(json);
    std::ofstream(file) << json.dump(1);
}

nlohmann::json Wave(const std::string& name, const char* uid) {
    nlohmann::json component = {{"type", "WaveTemplate"}};
    // A null uid leaves the key out altogether; the checker is expected to report that as an EMPTY
    // UID.
    if (uid != nullptr) {
        component["UID"] = uid;
    }
    return {{"name", name}, {"components", nlohmann::json::array({component})}};
}

struct FaultCase {
    // Also becomes the test's name suffix, so it must be unique and free of spaces.
    const char* name;
    std::function<void(const std::filesystem::path& assets)> breakIt;
    std::vector<std::string> lines;  // each must be a line of the output, once
    const char* fragment;            // and this must stand in some line (or "")

    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
    // struct's raw bytes.
    friend void PrintTo(const FaultCase& row, std::ostream* os) { *os << row.name; }
};

class CheckAssetsFaultScenario : public ::testing::TestWithParam<FaultCase> {
protected:
    // Each row runs in a new fixture, so one row's damage cannot reach the next.
    testing_support::TempDir dir;
};

TEST_P(CheckAssetsFaultScenario, EachProblemIsALineWithItsAddressAndTheStatusIsOne) {
    const FaultCase& row = GetParam();
    const std::filesystem::path assets = dir.Path() / "assets";
    std::filesystem::copy(GAME_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    row.breakIt(assets);
    const GameRun run = RunGame({"--check-assets", "--assets", assets.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const std::string& line : row.lines) {
        // Exactly one: a problem reported twice fails just as a missing one does.
        EXPECT_EQ(LinesEqualTo(run.output, line), 1) << line << "\nin:\n" << run.output;
    }
    EXPECT_NE(run.output.find(row.fragment), std::string::npos) << run.output;
    // The leading newline demands at least one line before the summary, and "problems?" accepts
    // both "1 problem" and "2 problems".
    EXPECT_TRUE(
        std::regex_search(run.output, std::regex("\nChecked [0-9]+ assets: [0-9]+ problems?\n$")))
        << run.output;
    // The C++ runtime commonly prints this word when an exception goes uncaught, so a crash is not
    // mistaken for a report.
    EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CheckAssetsFaultScenario,
    ::testing::Values(
        // Checked whether or not the level places a LevelValidator.
        FaultCase{"WavesWithARepeatedAndAMissingUid",
                  [](const std::filesystem::path& assets) {
                      EditJson(assets / "levels/level_2.json", [](nlohmann::json& level) {
                          // Replaces the level's whole component list, so no validator can remain
                          // on its root.
                          level["components"] =
                              nlohmann::json::array({{{"type", "GroundLightSettings"}}});
                          level["children"].push_back(Wave("Wave North", "w1"));
                          // Repeats "w1". The first holder, Wave North, is not reported, so three
                          // added waves give two problems: this duplicate and the missing UID
                          // below.
                          level["children"].push_back(Wave("Wave South", "w1"));
                          level["children"].push_back(Wave("Wave East", nullptr));
                      });
                  },
                  {"levels/level_2: Level 2/Wave South: Wave> Location object: [Wave South] have "
                   "DUPLICATE UID. Click Generate UID",
                   "levels/level_2: Level 2/Wave East: Wave> Location object: [Wave East] have "
                   "EMPTY UID. Click Generate UID"},
                  "2 problems"},
        FaultCase{"AnUnknownFieldInATemplate",
                  [](const std::filesystem::path& assets) {
                      EditJson(assets / "templates/characters/enemy.json",
                               [](nlohmann::json& enemy) { enemy["components"][0]["bogus"] = 1; });
                  },
                  {},
                  "templates/characters/enemy: /components/0/bogus: no such field"},
        FaultCase{
            "ALevelListNamingNoLevel",
            [](const std::filesystem::path& assets) {
                // The new entry is expected at /Levels/3, so the list must hold three levels
                // beforehand; adding a level to the real list shifts that index.
                EditJson(assets / "configs/levels/levels_collection.json",
                         [](nlohmann::json& list) { list["Levels"].push_back("levels/level_9"); });
            },
            {"configs/levels/levels_collection: /Levels/3: no level \"levels/level_9\" in the "
             "assets"},
            "1 problem\n"},
        FaultCase{"MalformedJsonInAConfig",
                  [](const std::filesystem::path& assets) {
                      // Overwrites the config with an object that is never closed, so parsing
                      // fails before any field can be looked at.
                      std::ofstream(assets / "configs/joystick.json")
                          << "{\"type\": \"JoystickConfig\",";
                  },
                  {},
                  "configs/joystick: malformed JSON at line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenarios
