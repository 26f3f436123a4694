// Sound and the settings through the real executable, headless on the counting null device:
// the sample sessions are heard at their moments, and the settings a player taps on the
// settings screen are there again, and applied, after a restart.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"

namespace scenarios {
namespace {

struct SessionCase {
    const char* name;
    const char* input;  // under examples/input
    int frames;
    std::vector<std::string> heard;
};

class SoundScenario : public ::testing::TestWithParam<SessionCase> {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    testing_support::TempDir dir;
};

TEST_P(SoundScenario, EachMomentOfTheSessionIsHeard) {
    const SessionCase& session = GetParam();
    GameRun run = RunGame({"--headless", "--seed", "1", "--data-dir", Path("data"), "--input",
                           std::string(EXAMPLES_DIR) + "/input/" + session.input, "--frames",
                           std::to_string(session.frames), "--dump",
                           std::to_string(session.frames - 1) + ":" + Path("end.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json device = ReadJsonFile(Path("end.json"))["device"];
    EXPECT_EQ(device["audioDevice"], "null") << "a headless run plays on the null device";
    EXPECT_TRUE(device["musicPlaying"].get<bool>());
    EXPECT_EQ(run.output.find("no sound device"), std::string::npos)
        << "only a window looks for a sound card";
    for (const std::string& sound : session.heard) {
        SCOPED_TRACE(sound);
        EXPECT_GE(device["sounds"][sound]["played"].get<int>(), 1);
    }
    for (const auto& [sound, counts] : device["sounds"].items()) {
        EXPECT_LE(counts["played"].get<int>(), counts["requested"].get<int>()) << sound;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SoundScenario,
    ::testing::Values(
        SessionCase{"CratesOntoTheBack", "drag_to_shelf.json", 540, {"tap", "pickup"}},
        SessionCase{"MoneyAndTheOrchard",
                    "desk_then_orchard.json",
                    900,
                    {"wallet", "instalment", "zone_open"}},
        SessionCase{"OutOfTheLight", "leave_the_light.json", 1200, {"countdown", "hit"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A window on a machine whose sound card cannot be opened: one line says so, the run plays on
// silently to its end, and what it would have played is still counted.
TEST(SoundDeviceScenario, AWindowWithoutASoundCardPlaysSilentlyAfterOneLine) {
    testing_support::TempDir dir;
    GameRun run =
        RunGame({"--seed", "1", "--dt", "0.0166667", "--data-dir", (dir.Path() / "data").string(),
                 "--input", std::string(EXAMPLES_DIR) + "/input/tap.json", "--frames", "150",
                 "--dump", "149:" + (dir.Path() / "end.json").string()},
                {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=no_such_driver"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t lines = 0;
    for (size_t at = run.output.find("no sound device"); at != std::string::npos;
         at = run.output.find("no sound device", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << run.output;
    const nlohmann::json device = ReadJsonFile(dir.Path() / "end.json")["device"];
    EXPECT_EQ(device["audioDevice"], "null");
    EXPECT_TRUE(device["musicPlaying"].get<bool>());
    EXPECT_EQ(device["sounds"]["tap"]["played"], 1) << "the tap to start";
}

// Screen pixels of the settings screen's controls in the 540x960 window (y up): the gear at the
// top right, and the rows of the panel, 55 px apart from the Sound row down.
std::string Tap(double t, int x, int y) {
    const std::string at = std::to_string(x) + ", \"y\": " + std::to_string(y);
    return "{\"t\": " + std::to_string(t) + ", \"type\": \"down\", \"x\": " + at +
           "}, {\"t\": " + std::to_string(t + 0.05) + ", \"type\": \"up\", \"x\": " + at + "}";
}

TEST(SettingsScenario, SettingsTappedOnTheScreenSurviveARestartAndApplyAtStart) {
    testing_support::TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    const int switchX = 415;
    const int row[] = {657, 602, 547, 492, 437, 382};  // sound, music, vibration, joystick, ...
    std::ofstream(dir.Path() / "taps.json")
        << "[" << Tap(2.0, 270, 480) << ", " << Tap(3.0, 490, 900)  // start, the gear
        << ", " << Tap(3.5, switchX, row[0]) << ", " << Tap(3.7, switchX, row[1]) << ", "
        << Tap(3.9, 427, row[3])  // "Large"
        << ", " << Tap(4.1, switchX, row[4]) << ", " << Tap(4.3, switchX, row[5]) << "]";
    GameRun first = RunGame({"--headless", "--seed", "1", "--data-dir", data, "--input",
                             (dir.Path() / "taps.json").string(), "--frames", "300"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string store = data + "/preferences.db";
    const std::map<std::string, long long> expected = {
        {"sound_enabled", 0},  {"music_enabled", 0}, {"joystick_size", 2},
        {"reduced_motion", 1}, {"left_handed", 1},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(ReadStoredInt(store, key), value) << key;
    }
    EXPECT_EQ(ReadStoredInt(store, "vibro_enabled"), std::nullopt) << "untouched";

    // The restart: tapping to start asks for a tap sound, which is not played.
    GameRun second = RunGame({"--headless", "--seed", "1", "--data-dir", data, "--input",
                              std::string(EXAMPLES_DIR) + "/input/tap.json", "--frames", "180",
                              "--dump", "179:" + (dir.Path() / "end.json").string()});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const nlohmann::json end = ReadJsonFile(dir.Path() / "end.json");
    EXPECT_FALSE(end["device"]["musicPlaying"].get<bool>());
    EXPECT_GE(end["device"]["sounds"]["tap"]["requested"].get<int>(), 1);
    EXPECT_EQ(end["device"]["sounds"]["tap"]["played"].get<int>(), 0);
    const nlohmann::json gear = NamedFields(end, "SettingsButton", "RectTransform");
    EXPECT_EQ(gear["anchorMin"][0], 0) << "left-handed: the gear at the left edge";
    EXPECT_EQ(gear["pivot"][0], 0);
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(ReadStoredInt(store, key), value) << key << " is kept by the second run";
    }
}

}  // namespace
}  // namespace scenarios
