#include "app/options.h"

#include <gtest/gtest.h>

#include "app/scripted_input.h"

namespace app {
namespace {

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
    ASSERT_EQ(options.screenshots.size(), 1u);
    EXPECT_EQ(options.screenshots[0].frame, 5);
    EXPECT_EQ(options.screenshots[0].path, "s.png");
    ASSERT_EQ(options.dumps.size(), 2u);
    EXPECT_EQ(options.dumps[1].frame, 20);
    EXPECT_EQ(options.logFile, "l.txt");
}

TEST(OptionsTest, WithoutASeedTheRunDrawsOneAndTheBotIsOff) {
    const Options options = ParseOptions({"--headless"});
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.bot);
    EXPECT_EQ(ParseOptions({"--seed", "0"}).seed, 0u);
    EXPECT_TRUE(ParseOptions({"--bot", "--seed", "7"}).bot);
}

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
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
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
        {{"--check-assets", "--screenshot", "1:s.png"}, "it does not take --screenshot"},
        {{"--check-assets", "--data-dir", "d"}, "it does not take --data-dir"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) {
            line += arg + " ";
        }
        SCOPED_TRACE(line);
        try {
            ParseOptions(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// The edges of the accepted ranges.
TEST(OptionsTest, NumbersAtTheEdgesOfTheirRangesAreAccepted) {
    struct Case {
        const char* option;
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"--seconds", "0", 0.0}, {"--seconds", "1e6", 1e6},  {"--dt", "1e-30", 1e-30},
        {"--dt", "3e38", 3e38},  {"--dt", "0.0333", 0.0333}, {"--seconds", "2.5", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.text);
        const Options options = ParseOptions({c.option, c.text});
        const std::optional<double>& value =
            std::string(c.option) == "--dt" ? options.dt : options.seconds;
        ASSERT_TRUE(value.has_value());
        EXPECT_DOUBLE_EQ(*value, c.expected);
    }
}

TEST(ScriptedInputTest, EventsReachTheGameWhenDue) {
    ScriptedInput script = ScriptedInput::Parse(
        R"([{"t": 0.5, "type": "up", "x": 10, "y": 20},
            {"t": 0.0, "type": "down", "x": 1, "y": 2},
            {"t": 0.25, "type": "move", "x": 5, "y": 6}])",
        "script");
    platform::Input input;
    script.Feed(input, 0.0);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(1, 2));
    script.Feed(input, 0.3);
    input.BeginFrame();
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(5, 6));
    script.Feed(input, 1.0);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerPressed());
    EXPECT_TRUE(script.Finished());
}

TEST(ScriptedInputTest, ADownAndUpInOneFrameIsATap) {
    ScriptedInput script = ScriptedInput::Parse(
        R"([{"t": 0, "type": "down", "x": 1, "y": 1}, {"t": 0, "type": "up", "x": 1, "y": 1}])",
        "s");
    platform::Input input;
    script.Feed(input, 0.0);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerPressed());
}

TEST(ScriptedInputTest, BadScriptsNameTheEntry) {
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "expected a JSON array"},
        {"[{\"t\": 0, \"type\": \"tap\", \"x\": 0, \"y\": 0}]", "s: /0/type"},
        {"[{\"t\": 0, \"type\": \"down\", \"x\": 0}]", "s: /0: expected"},
        {"[", "s: malformed JSON"},
        {"[{\"t\": 1e400, \"type\": \"down\", \"x\": 0, \"y\": 0}]", "s: malformed JSON"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            ScriptedInput::Parse(text, "s");
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace app
