/*
 * Feeds command lines to ParseOptions and JSON scripts to ScriptedInput::Parse, then checks either
 * the values that come out or the text of the error. The option tests also pass parsed options on
 * to CalendarStart and FrameLimit, which derive a starting time and a number of frames from
 * several options together. The script tests take parsed events further, through Feed and
 * BeginFrame into a platform::Input, where they become pointer state for one frame. Refusals are
 * matched by a fragment of the message, so rewording an error means updating the tables here.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include "app/scripted_input.h"

#include <nlohmann/json.hpp>

namespace app {
namespace {

// Packs many options into one command line, so a parser that takes the wrong number of arguments
// for one of them would misread those behind it. --dump is given twice and has to append, while
// "720x1280" and "5:s.png" have to split into two fields each.
TEST(OptionsTest, ReadsEveryOption) {
    Options options =
        ParseOptions({"--headless", "--data-dir",   "d",       "--assets",  "a",         "--scene",
                      "1",          "--frames",     "10",      "--seconds", "2.5",       "--dt",
                      "0.02",       "--seed",       "42",      "--input",   "i.json",    "--window",
                      "720x1280",   "--screenshot", "5:s.png", "--dump",    "10:d.json", "--dump",
                      "20:e.json",  "--log-file",   "l.txt"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_EQ(options.assetsDir, "a");
    EXPECT_EQ(options.scene, 1);
    EXPECT_EQ(options.frames, 10);
    EXPECT_DOUBLE_EQ(*options.seconds, 2.5);
    EXPECT_DOUBLE_EQ(*options.dt, 0.02);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.inputFile, "i.json");
    EXPECT_EQ(options.windowWidth, 720);
    EXPECT_EQ(options.windowHeight, 1280);
    // ASSERT rather than EXPECT, because the following lines index the vector and must not run
    // when it is empty.
    ASSERT_EQ(options.screenshots.size(), 1u);
    EXPECT_EQ(options.screenshots[0].frame, 5);
    EXPECT_EQ(options.screenshots[0].path, "s.png");
    ASSERT_EQ(options.dumps.size(), 2u);
    // Index 1 is the second --dump, "20:e.json", so the entries keep the order of the command
    // line.
    EXPECT_EQ(options.dumps[1].frame, 20);
    EXPECT_EQ(options.logFile, "l.txt");
}

// The seed is optional so that "not given" stays distinct from a seed of zero. CalendarStart is
// checked here as well: an explicit --utc gives its own value, --headless or --dt gives a fixed
// start, and a plain window gives an empty optional.
TEST(OptionsTest, WithoutASeedTheRunDrawsOneAndTheBotIsOff) {
    const Options options = ParseOptions({"--headless"});
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.bot);
    // An empty optional does not equal 0u, so this fails if zero is treated as no seed.
    EXPECT_EQ(ParseOptions({"--seed", "0"}).seed, 0u);
    EXPECT_EQ(CalendarStart(ParseOptions({"--utc", "1800000000"})), 1800000000LL);
    EXPECT_EQ(CalendarStart(ParseOptions({"--headless"})), 1767225600LL)
        << "a run that repeats does not read the device's clock";
    // --dt alone, without --headless, is enough to select the same fixed start.
    EXPECT_EQ(CalendarStart(ParseOptions({"--dt", "0.02"})), 1767225600LL);
    EXPECT_FALSE(CalendarStart(ParseOptions({})).has_value()) << "a played window: the device's";
    EXPECT_TRUE(ParseOptions({"--bot", "--seed", "7"}).bot);
}

// Lists options that may accompany --check-assets; --headless is tolerated too. Those it refuses,
// such as --frames and --data-dir, are in the table of the next test.
TEST(OptionsTest, TheAssetCheckTakesTheAssetsFolderAndTheLog) {
    const Options options =
        ParseOptions({"--check-assets", "--assets", "a", "--log-file", "l.txt", "--headless"});
    EXPECT_TRUE(options.checkAssets);
    EXPECT_EQ(options.assetsDir, "a");
    EXPECT_EQ(options.logFile, "l.txt");
    EXPECT_FALSE(ParseOptions({"--headless"}).checkAssets);
}

// Each bad command line is refused with a message that names what is wrong.
TEST(OptionsTest, BadArgumentsAreUsageErrors) {
    // The message is a fragment that the error must contain, not its whole text.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Many rows sit just past a limit. 253402300800 is one above the largest --utc and 16385 one
    // above the largest window side. 1e-50 fits a double but becomes 0 as a float, and 1e39 is
    // above the largest float, about 3.4e38, while 1e400 and 1e-400 do not even fit a double. Rows
    // such as "1.5" for --scene, "1e9" for --utc and " 2" for --seconds require the whole text to
    // be a number of the expected form. At 60 frames a second, 4e7 seconds need 2.4e9 frames, more
    // than the 2147483647 an int holds.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames expects a number"},
        {{"--frames", "-1"}, "--frames expects 0 or more"},
        {{"--window", "720"}, "--window expects WxH"},
        {{"--window", "0x10"}, "--window expects a positive size"},
        {{"--dump", "d.json"}, "--dump expects FRAME:FILE"},
        {{"--dump", "x:d.json"}, "--dump expects a number"},
        {{"--dump", "5:"}, "--dump expects FRAME:FILE"},
        {{"--bogus"}, "Unknown option \"--bogus\""},
        {{"--scene", "1.5"}, "--scene expects a number"},
        {{"--seed", "-1"}, "--seed expects a number"},
        {{"--seconds", "soon"}, "--seconds expects a number"},
        {{"--seconds", "nan"}, "--seconds expects a finite number"},
        {{"--seconds", "inf"}, "--seconds expects a finite number"},
        {{"--seconds", "-infinity"}, "--seconds expects a finite number"},
        {{"--seconds", "1e400"}, "out of range"},
        {{"--seconds", "-1"}, "--seconds expects 0 or more seconds"},
        {{"--seconds", " 2"}, "--seconds expects a number"},
        {{"--dt", "0"}, "--dt expects a positive number of seconds"},
        {{"--dt", "-0.1"}, "--dt expects a positive number of seconds"},
        {{"--dt", "NaN"}, "--dt expects a finite number"},
        {{"--dt", "inf"}, "--dt expects a finite number"},
        {{"--dt", "1e-50"}, "--dt expects a positive number of seconds that a float holds"},
        {{"--dt", "1e39"}, "--dt expects a positive number of seconds that a float holds"},
        {{"--dt", "1e-400"}, "out of range"},
        {{"--bot", "--input", "taps.json"}, "--bot and --input cannot be used together"},
        {{"--input", "taps.json", "--bot"}, "--bot and --input cannot be used together"},
        {{"--check-assets", "--frames", "10"}, "--check-assets runs no frames"},
        {{"--seconds", "2", "--check-assets"}, "it does not take --seconds"},
        {{"--utc", "-1"}, "--utc expects 0 to 253402300799, got -1"},
        {{"--utc", "253402300800"}, "--utc expects 0 to 253402300799"},
        {{"--utc", "1e9"}, "--utc expects a number"},
        {{"--utc", "99999999999999999999"}, "--utc expects"},
        {{"--check-assets", "--screenshot", "1:s.png"}, "it does not take --screenshot"},
        {{"--check-assets", "--data-dir", "d"}, "it does not take --data-dir"},
        {{"--data-dir", ""}, "--data-dir expects a folder, got an empty name"},
        {{"--assets", ""}, "--assets expects a folder, got an empty name"},
        {{"--input", ""}, "--input expects a file, got an empty name"},
        {{"--log-file", ""}, "--log-file expects a file, got an empty name"},
        {{"--prefs-trace", ""}, "--prefs-trace expects a file, got an empty name"},
        {{"--window", "16385x960"}, "--window expects at most 16384 pixels a side"},
        {{"--window", "540x99999999"}, "--window expects at most 16384 pixels a side"},
        {{"--screenshot", "0:s.png"}, "--screenshot expects a frame number of 1 or more: frame 0"},
        {{"--dump", "-1:d.json"}, "--dump expects a frame number of 0 or more"},
        // A run counts its frames in an int: --seconds may not need more of them.
        {{"--seconds", "1e300"}, "--seconds 1e+300 at frames of 0.0166667 s takes more than"},
        {{"--seconds", "1e39"}, "takes more than 2147483647 frames"},
        {{"--seconds", "1", "--dt", "1e-30"}, "--seconds 1 at frames of 1e-30 s takes more than"},
        {{"--seconds", "4e7"}, "takes more than 2147483647 frames"},
    };
    for (const Case& c : cases) {
        // The arguments are joined into one line so that a failure shows which row of the table it
        // belongs to.
        std::string line;
        for (const std::string& arg : c.args) {
            line += arg + " ";
        }
        SCOPED_TRACE(line);
        try {
            ParseOptions(c.args);
            // Reached only when ParseOptions returns. An exception of another type than UsageError
            // is not caught below, so it fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// The values every number of the command line is tried with: none of them may slip through as
// something else or stop a run from ending.
TEST(OptionsTest, NonFiniteHugeTinyAndNegativeNumbersAreRefusedOrMeanWhatTheySay) {
    // Both outcomes share one table: a null refusal means the value must parse, and other text
    // must appear in the error.
    struct Case {
        const char* option;
        const char* value;
        const char* refusal;  // null: accepted
    };
    // The same size of number can be fine for one option and refused for another. 1e-300 is a
    // valid length of time for --seconds, but as --dt it would be a float of zero. For --frames
    // even 1e300 fails as "expects a number", since exponent notation is not read as a whole
    // number.
    const Case cases[] = {
        {"--dt", "inf", "expects a finite number"},
        {"--dt", "nan", "expects a finite number"},
        {"--dt", "1e300", "that a float holds"},
        {"--dt", "1e-300", "that a float holds"},
        {"--dt", "-1", "expects a positive number"},
        {"--dt", "1e39", "that a float holds"},
        {"--seconds", "inf", "expects a finite number"},
        {"--seconds", "nan", "expects a finite number"},
        {"--seconds", "1e300", "takes more than 2147483647 frames"},
        {"--seconds", "1e-300", nullptr},
        {"--seconds", "-1", "expects 0 or more seconds"},
        {"--seconds", "1e39", "takes more than 2147483647 frames"},
        {"--frames", "inf", "expects a number"},
        {"--frames", "nan", "expects a number"},
        {"--frames", "1e300", "expects a number"},
        {"--frames", "1e-300", "expects a number"},
        {"--frames", "-1", "expects 0 or more"},
        {"--frames", "1e39", "expects a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        try {
            ParseOptions({c.option, c.value});
            // Runs only if nothing was thrown, so it passes for rows with a null refusal and
            // reports the others as wrongly accepted.
            EXPECT_EQ(c.refusal, nullptr) << "accepted";
        } catch (const UsageError& error) {
            // Must stop the test here: the search further down would otherwise be handed a null
            // pointer. The error text is printed to show why an acceptable value was refused.
            ASSERT_NE(c.refusal, nullptr) << error.what();
            // The trailing space makes this look for the option's full name inside the message, so
            // the user can tell which argument to correct.
            EXPECT_NE(std::string(error.what()).find(std::string(c.option) + " "),
                      std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
        }
    }
}

// --seconds with a fixed frame delta is a number of frames, rounded up, known before the run;
// a real-time window has none.
TEST(OptionsTest, TheFrameLimitComesFromFramesAndFromSecondsAtAFixedStep) {
    // An empty limit means that the run has no frame count of its own to stop at.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::optional<int> limit;
    };
    // The count is seconds divided by the frame delta, rounded up. With 0.0166667 the division 2 /
    // 0.0166667 gives about 119.9998 and becomes 120, and 0.55 / 0.1 = 5.5 becomes 6. Rounding up
    // has a tolerance: 1e-300 seconds gives 0 frames, where a bare ceiling would give 1. When both
    // limits are present the smaller wins, so 120 and 30 give 30.
    const Case cases[] = {
        {"frames", {"--frames", "10"}, 10},
        {"seconds at the headless 1/60", {"--headless", "--seconds", "2"}, 120},
        {"seconds at a rounded 1/60", {"--headless", "--seconds", "2", "--dt", "0.0166667"}, 120},
        {"seconds at 0.1", {"--headless", "--seconds", "0.5", "--dt", "0.1"}, 5},
        {"part of a frame takes a whole one",
         {"--headless", "--seconds", "0.55", "--dt", "0.1"},
         6},
        {"no time at all", {"--headless", "--seconds", "1e-300"}, 0},
        {"zero seconds", {"--headless", "--seconds", "0"}, 0},
        {"the fewer of both", {"--headless", "--seconds", "2", "--frames", "30"}, 30},
        {"a window with --dt", {"--seconds", "1", "--dt", "0.25"}, 4},
        {"a real-time window", {"--seconds", "2"}, std::nullopt},
        {"nothing", {"--headless"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares two optionals, so a missing limit matches only a missing limit and is not
        // confused with a limit of 0 frames.
        EXPECT_EQ(FrameLimit(ParseOptions(c.args)), c.limit);
    }
}

// The edges of the accepted ranges.
TEST(OptionsTest, NumbersAtTheEdgesOfTheirRangesAreAccepted) {
    struct Case {
        const char* option;
        const char* text;
        double expected;
    };
    // Counterparts of the refused rows above. 3e38 is still below the largest float and 1e-30 is
    // still above zero as one. 3.5e7 seconds at 60 frames a second are 2.1e9 frames, which just
    // fits an int, while 4e7 does not.
    const Case cases[] = {
        {"--seconds", "0", 0.0},       {"--seconds", "1e6", 1e6},  {"--dt", "1e-30", 1e-30},
        {"--dt", "3e38", 3e38},        {"--dt", "0.0333", 0.0333}, {"--seconds", "2.5", 2.5},
        {"--seconds", "3.5e7", 3.5e7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.text);
        const Options options = ParseOptions({c.option, c.text});
        // A reference into options, which is therefore kept in a named variable. The option name
        // is wrapped in std::string because == on two char pointers would compare addresses.
        const std::optional<double>& value =
            std::string(c.option) == "--dt" ? options.dt : options.seconds;
        ASSERT_TRUE(value.has_value());
        EXPECT_DOUBLE_EQ(*value, c.expected);
    }
}

// Scripts are parsed against a window size because it sets the allowed coordinates: ten times 540
// and 960 gives 5400 and 9600.
constexpr glm::vec2 kScreen{540.0f, 960.0f};

// The entries are deliberately out of order (0.5, 0.0, 0.25), so this also checks that they are
// sorted by time. Each step calls Feed first and BeginFrame second, since the pointer queries are
// read after BeginFrame has taken up what was fed.
TEST(ScriptedInputTest, EventsReachTheGameWhenDue) {
    ScriptedInput script = ScriptedInput::Parse(
        R"([{"t": 0.5, "type": "up", "x": 10, "y": 20},
            {"t": 0.0, "type": "down", "x": 1, "y": 2},
            {"t": 0.25, "type": "move", "x": 5, "y": 6}])",
        "script", kScreen);
    platform::Input input;
    script.Feed(input, 0.0);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(1, 2));
    // At 0.3 the move of 0.25 is due and the up of 0.5 is not. The press from the previous frame
    // must no longer count as new.
    script.Feed(input, 0.3);
    input.BeginFrame();
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(5, 6));
    // A time past the last entry delivers the remaining up event and leaves the script finished.
    script.Feed(input, 1.0);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerPressed());
    EXPECT_TRUE(script.Finished());
}

// Down and up are reported as separate one-frame facts, whereas PointerPressed gives the state
// after both. A quick tap would be lost if the game looked at PointerPressed alone.
TEST(ScriptedInputTest, ADownAndUpInOneFrameIsATap) {
    ScriptedInput script = ScriptedInput::Parse(
        R"([{"t": 0, "type": "down", "x": 1, "y": 1}, {"t": 0, "type": "up", "x": 1, "y": 1}])",
        "s", kScreen);
    platform::Input input;
    script.Feed(input, 0.0);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerPressed());
}

TEST(ScriptedInputTest, BadScriptsNameTheEntry) {
    // Errors locate the problem by a path into the JSON: "/0/type" for a bad value, "/0" for an
    // entry that lacks a field. 1e400 does not fit a double, so it is reported as malformed JSON
    // and has no path.
    const std::pair<const char*, const char*> cases[] = {
        {"3", "expected a JSON array"},
        {"[{\"t\": 0, \"type\": \"tap\", \"x\": 0, \"y\": 0}]", "s: /0/type"},
        {"[{\"t\": 0, \"type\": \"down\", \"x\": 0}]", "s: /0: expected"},
        {"[", "s: malformed JSON"},
        {"[{\"t\": 1e400, \"type\": \"down\", \"x\": 0, \"y\": 0}]", "s: malformed JSON"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            ScriptedInput::Parse(text, "s", kScreen);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

// Coordinates lie within ten window sizes of the origin and times are 0 or more; the message
// names the file, the entry and the field, and says what is allowed.
TEST(ScriptedInputTest, CoordinatesAndTimesOutsideTheirRangesAreRefused) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* refusal;  // null: accepted
    };
    // The index 1 is the second entry, the one the loop alters. This text spells out the start of
    // the message, including the event's type and time.
    const char* const x = "s: /1/x: the \"move\" at t = 0.5 has x = ";
    const char* const xRange = "x must lie between -5400 and 5400 px";
    const char* const yRange = "y must lie between -9600 and 9600 px";
    const char* const tRange = "t counts seconds from the start: finite, 0 or more";
    // The limits themselves are allowed: 5400 passes and 5400.5 does not. Time has a lower bound
    // only, so 1e300 is accepted while -1e-300 is refused, however close to zero it is.
    const Case cases[] = {
        {"x", 1e39, x},         {"x", -1e39, xRange},   {"x", 1e300, "x = 1e+300"},
        {"x", 5400.5, xRange},  {"x", -5401, xRange},   {"y", 1e39, yRange},
        {"y", -9600.5, yRange}, {"t", -1, tRange},      {"t", -1e-300, tRange},
        {"x", -1, nullptr},     {"x", 1e-300, nullptr}, {"x", 5400, nullptr},
        {"y", -9600, nullptr},  {"t", 0, nullptr},      {"t", 1e-300, nullptr},
        {"t", 1e39, nullptr},   {"t", 1e300, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // Starts from a valid script for each row and replaces one field of the second entry, so a
        // refusal can only come from that field.
        nlohmann::json events = {{{"t", 0}, {"type", "down"}, {"x", 270}, {"y", 300}},
                                 {{"t", 0.5}, {"type", "move"}, {"x", 300}, {"y", 300}}};
        events[1][c.field] = c.value;
        try {
            const ScriptedInput script = ScriptedInput::Parse(events.dump(), "s", kScreen);
            EXPECT_EQ(c.refusal, nullptr) << "accepted";
            ASSERT_EQ(script.Events().size(), 2u);
        } catch (const std::runtime_error& error) {
            ASSERT_NE(c.refusal, nullptr) << error.what();
            // Checked for each refused row, as some of the fragments in the table hold only the
            // range and not the path.
            EXPECT_NE(std::string(error.what()).find(std::string("s: /1/") + c.field),
                      std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
        }
    }
}

// The bounds follow the window the script is written for.
TEST(ScriptedInputTest, TheBoundsScaleWithTheWindow) {
    // For the 540 by 960 window 10000 exceeds 5400 and is refused. A window of 1080 by 2400 allows
    // up to 10800 and 24000, so the same text parses.
    const std::string far = R"([{"t": 0, "type": "down", "x": 10000, "y": 20000}])";
    EXPECT_THROW(ScriptedInput::Parse(far, "s", kScreen), std::runtime_error);
    EXPECT_EQ(ScriptedInput::Parse(far, "s", {1080.0f, 2400.0f}).Events().size(), 1u);
}

}  // namespace
}  // namespace app
