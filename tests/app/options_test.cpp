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

TEST(OptionsTest, BadArgumentsAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},        {"--frames", "ten"},  {"--frames", "-1"},    {"--dt", "0"},
        {"--window", "720"}, {"--window", "0x10"}, {"--dump", "d.json"},  {"--dump", "x:d.json"},
        {"--dump", "5:"},    {"--bogus"},          {"--seconds", "soon"}, {"--scene", "1.5"},
    };
    for (const auto& args : cases) {
        EXPECT_THROW(ParseOptions(args), UsageError)
            << args[0] << (args.size() > 1 ? " " + args[1] : "");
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
