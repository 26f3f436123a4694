#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>

#include <glm/glm.hpp>

#include "scenarios/game_process.h"
#include "scenarios/prefs_reader.h"

namespace scenarios {
namespace {

// The game scene is up from about 0.92 s and the first level (and the tap-to-start screen) from
// about 1.27 s; a tap at kStart starts the round (a press on the tap-to-start screen is the
// screen's and does not steer), and the presses that steer come after that.
constexpr double kStart = 1.3;
constexpr double kPress = 1.5;

class ScreenScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::vector<std::string> Headless(std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", Path("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // Taps to start, then presses at (x, y) and drags to each of `path`, one point a tenth of a
    // second.
    std::string Drag(const std::string& name, glm::vec2 from, const std::vector<glm::vec2>& path,
                     bool release = false) const {
        nlohmann::json events = nlohmann::json::array();
        events.push_back({{"t", kStart}, {"type", "down"}, {"x", from.x}, {"y", from.y}});
        events.push_back({{"t", kStart + 0.05}, {"type", "up"}, {"x", from.x}, {"y", from.y}});
        events.push_back({{"t", kPress}, {"type", "down"}, {"x", from.x}, {"y", from.y}});
        double t = kPress;
        for (glm::vec2 point : path) {
            t += 0.1;
            events.push_back({{"t", t}, {"type", "move"}, {"x", point.x}, {"y", point.y}});
        }
        if (release) {
            events.push_back(
                {{"t", t + 0.1}, {"type", "up"}, {"x", path.back().x}, {"y", path.back().y}});
        }
        return WriteInput(dir, name, events);
    }
    static nlohmann::json JoystickOf(const nlohmann::json& dump) {
        for (const auto& entity : dump["entities"]) {
            if (entity["components"].contains("Modules::Shared::JoystickData")) {
                return entity["components"]["Modules::Shared::JoystickData"];
            }
        }
        return nullptr;
    }
    testing_support::TempDir dir;
};

TEST_F(ScreenScenario, ScriptedDragsGiveTheJoystickValue) {
    // configs/joystick: radius 120 px.
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;
        bool release;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {"one radius right", {{330, 300}, {390, 300}}, false, {1, 0}},
        {"two radii right", {{390, 300}, {510, 300}}, false, {1, 0}},
        {"half a radius up", {{270, 360}}, false, {0, 0.5f}},
        {"released", {{390, 300}}, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string input = Drag(std::string(c.name) + ".json", {270, 300}, c.path, c.release);
        GameRun run = RunGame(
            Headless({"--seconds", "2", "--input", input, "--dump", "114:" + Path("d.json")}));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        nlohmann::json joystick = JoystickOf(ReadJsonFile(Path("d.json")));
        ASSERT_FALSE(joystick.is_null());
        EXPECT_NEAR(joystick["Input"][0].get<double>(), c.expected.x, 1e-4);
        EXPECT_NEAR(joystick["Input"][1].get<double>(), c.expected.y, 1e-4);
    }
}

// The level and its tap-to-start screen appear at about 1.27 s while the loading view fades
// out over them; its bar sits at the screen's centre.
TEST_F(ScreenScenario, ATapOnAnyFrameOfTheTapToStartScreenStartsTheRound) {
    for (double t : {1.28, 1.32, 1.4, 1.6}) {
        SCOPED_TRACE("tap at " + std::to_string(t));
        const nlohmann::json events = {{{"t", t}, {"type", "down"}, {"x", 270}, {"y", 470}},
                                       {{"t", t + 0.03}, {"type", "up"}, {"x", 270}, {"y", 470}}};
        std::filesystem::remove_all(dir.Path() / "data");
        GameRun run =
            RunGame(Headless({"--seconds", "2", "--input", WriteInput(dir, "tap.json", events),
                              "--dump", "115:" + Path("d.json")}));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        bool playing = false;
        const nlohmann::json dump = ReadJsonFile(Path("d.json"));
        for (const auto& entity : dump["entities"]) {
            playing = playing || entity["components"].contains("Modules::Core::GamePlayState");
        }
        EXPECT_TRUE(playing);
    }
}

TEST_F(ScreenScenario, WalletBalanceSurvivesARestartAndTheLabelShowsIt) {
    // A new save starts with 25, the first-launch money, given once per save.
    GameRun first = RunGame(Headless({"--seconds", "3"}));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string store = Path("data/preferences.db");
    EXPECT_EQ(ReadStoredInt(store, "c_wallet_0"), 25);
    EXPECT_EQ(ReadStoredInt(store, "arcade_idle_mechanic:is_first_launch"), 0);

    // The second run starts the round at 1.35 s and walks to the cash desk, whose till fills
    // it with money that flies into the wallet.
    nlohmann::json events =
        nlohmann::json::array({{{"t", 1.35}, {"type", "down"}, {"x", 270}, {"y", 500}},
                               {{"t", 1.4}, {"type", "up"}, {"x", 270}, {"y", 500}}});
    const glm::vec2 to = glm::vec2(270, 300) + glm::normalize(glm::vec2(3.8f, 0.2f)) * 120.0f;
    events.push_back({{"t", 1.6}, {"type", "down"}, {"x", 270}, {"y", 300}});
    for (double t = 1.65; t < 2.36; t += 0.05) {
        events.push_back({{"t", t}, {"type", "move"}, {"x", to.x}, {"y", to.y}});
    }
    events.push_back({{"t", 2.36}, {"type", "up"}, {"x", to.x}, {"y", to.y}});
    GameRun second = RunGame(
        Headless({"--seconds", "6", "--input", WriteInput(dir, "walk.json", events), "--dump",
                  "88:" + Path("start.json"), "--dump", "359:" + Path("end.json")}));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const long long wallet = ReadStoredInt(store, "c_wallet_0").value_or(-1);
    EXPECT_GT(wallet, 25) << "no second starting money, but the desk's money";
    auto label = [&](const nlohmann::json& dump) {
        const nlohmann::json* amount = FindObject(dump, "UI/GameplayScreen/Wallet/Amount");
        return amount ? (*FieldsOf(*amount, "Text"))["text"].get<std::string>()
                      : std::string("none");
    };
    EXPECT_EQ(label(ReadJsonFile(Path("start.json"))), "25")
        << "restored and shown on the screen request";
    EXPECT_EQ(label(ReadJsonFile(Path("end.json"))), std::to_string(wallet))
        << "refreshed on every change";
}

// Colour of one pixel of a PNG, with y measured from the bottom like screen coordinates.
struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    glm::ivec3 At(int x, int yFromBottom) const {
        size_t i = (static_cast<size_t>(height - 1 - yFromBottom) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Pixels LoadPng(const std::string& path) {
    Pixels pixels;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &pixels.width, &pixels.height, &channels, 4);
    if (data != nullptr) {
        pixels.rgba.assign(data, data + static_cast<size_t>(pixels.width) * pixels.height * 4);
        stbi_image_free(data);
    }
    return pixels;
}

bool IsWhite(glm::ivec3 c) {
    return c.x > 225 && c.y > 225 && c.z > 225;
}

TEST_F(ScreenScenario, ScreenshotShowsTheJoystickUnderTheFingerAndTheWalletLabel) {
    const std::vector<std::string> offscreen = {"SDL_VIDEODRIVER=offscreen"};
    std::string drag = Drag("drag.json", {270, 300}, {{300, 300}, {330, 300}});
    GameRun run =
        RunGame({"--seed", "1", "--data-dir", Path("data"), "--dt", "0.0166667", "--frames", "115",
                 "--input", drag, "--screenshot", "115:" + Path("drag.png")},
                offscreen);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Answered, so no question covers the ground this run compares with.
    GameRun idle =
        RunGame({"--seed", "1", "--data-dir", Path("data"), "--dt", "0.0166667", "--consent", "no",
                 "--frames", "115", "--screenshot", "115:" + Path("idle.png")},
                offscreen);
    ASSERT_EQ(idle.exitCode, 0) << idle.output;

    Pixels dragged = LoadPng(Path("drag.png"));
    Pixels still = LoadPng(Path("idle.png"));
    ASSERT_EQ(dragged.width, 540);
    ASSERT_EQ(dragged.height, 960);
    // Half a radius right: the handle (60 px across) is centred 30 px right of the press.
    EXPECT_TRUE(IsWhite(dragged.At(300, 300))) << "handle";
    EXPECT_TRUE(IsWhite(dragged.At(270 + 63, 300))) << "rim of the frame, 65 px out";
    glm::ivec3 inside = dragged.At(270 - 40, 300);
    glm::ivec3 ground = still.At(270 - 40, 300);
    EXPECT_LT(inside.x + inside.y + inside.z, ground.x + ground.y + ground.z - 60)
        << "the frame darkens the ground under it";
    EXPECT_FALSE(IsWhite(still.At(300, 300))) << "no joystick without a press";

    // The tap started the round: the gameplay screen's wallet pill at the top, a gold coin on
    // the left and the dark pill on the right.
    for (const Pixels* shot : {&dragged}) {
        glm::ivec3 coin = shot->At(200, 900);
        EXPECT_GT(coin.x, 200);
        EXPECT_GT(coin.y, 150);
        EXPECT_LT(coin.z, 120);
        glm::ivec3 pill = shot->At(360, 900);
        EXPECT_LT(pill.x + pill.y + pill.z, 200);
    }
    // The label's "0" glyph sits right of the coin: some bright pixels there.
    int bright = 0;
    for (int x = 225; x < 300; ++x) {
        for (int y = 880; y < 920; ++y) {
            bright += IsWhite(dragged.At(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 30) << "the balance text is drawn";
}

}  // namespace
}  // namespace scenarios
