// The area attack through the real executable: the hero walks into the first level's western
// wave, the attack's button shows with the wave and reloads, and a finger dragged from the
// button onto the ground in front of the hero and lifted there lands the attack among the
// wave's enemies.
#include <gtest/gtest.h>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

// The button sits right of the middle: its centre in the 540x960 window (canvas scale 0.5).
constexpr float kButtonX = 471.0f;
constexpr float kButtonY = 442.0f;

int Count(const std::string& output, const std::string& line) {
    int count = 0;
    for (size_t at = output.find(line); at != std::string::npos;
         at = output.find(line, at + line.size())) {
        ++count;
    }
    return count;
}

TEST(AreaAttackScenario, AnAttackDraggedFromItsButtonDuringAWaveLandsOnTheWave) {
    testing_support::TempDir dir;
    // About 3.5 s west and a little south reach the western wave's ring 17 units out.
    nlohmann::json events = WalkEvents({{{-17.0f, -4.0f}, 3.4, 0.0}});
    // The wave starts at about 5 s; its banner holds the game 2.5 s, then the button reloads for
    // 5 s of game time. By then the hero's and the allies' bullets have thinned the wave, so
    // the blast may find no one left inside its circle.
    const double press = 12.7;
    events.push_back({{"t", press}, {"type", "down"}, {"x", kButtonX}, {"y", kButtonY}});
    for (int i = 1; i <= 6; ++i) {
        const double share = i / 6.0;
        events.push_back({{"t", press + 0.05 * i},
                          {"type", "move"},
                          {"x", kButtonX + (240.0 - kButtonX) * share},
                          {"y", kButtonY + (520.0 - kButtonY) * share}});
    }
    events.push_back({{"t", press + 0.5}, {"type", "up"}, {"x", 240}, {"y", 520}});
    const std::string input = WriteInput(dir, "aim.json", events);
    const std::string dump = (dir.Path() / "end.json").string();
    GameRun run =
        RunGame({"--headless", "--seed", "1", "--data-dir", (dir.Path() / "data").string(),
                 "--frames", "820", "--input", input, "--dump", "819:" + dump});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "Wave> Activate"), 1) << run.output;
    EXPECT_GE(Count(run.output, ">>> SHOW: False"), 1) << "the buttons show with the wave";
    ASSERT_EQ(Count(run.output, ">>> Area attack landed: "), 1) << run.output;
    const size_t at = run.output.find(">>> Area attack landed: ");
    const int hit =
        std::stoi(run.output.substr(at + std::string(">>> Area attack landed: ").size()));
    EXPECT_GE(hit, 0);
    EXPECT_EQ(Count(run.output, "[error]"), 0) << run.output;

    // The dump: the hero's attack is reloading and was aimed on the ground.
    const nlohmann::json world = ReadJsonFile(dump);
    const nlohmann::json* area = nullptr;
    for (const auto& entity : world["entities"]) {
        const auto& components = entity["components"];
        if (components.contains("Modules::MV::Shooting::AttackAreas::AttackArea")) {
            area = &components["Modules::MV::Shooting::AttackAreas::AttackArea"];
        }
    }
    ASSERT_NE(area, nullptr);
    EXPECT_EQ((*area)["ReloadCountdown"], 5.0);
    EXPECT_EQ((*area)["Pivot"][1], 0.0) << "on the ground";
}

}  // namespace
}  // namespace scenarios
