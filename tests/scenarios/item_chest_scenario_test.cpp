// A chest of the first level through the real executable: walking into it throws its coin to
// the player, it opens for good (its UID in the level's record at once), and after a restart it
// stands open and gives nothing again.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

bool Shown(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* object = FindObject(dump, path);
    return object != nullptr && (*object)["activeInHierarchy"].get<bool>();
}

TEST(ItemChestScenario, TheWestChestGivesItsCoinOnceAndStaysOpenAfterARestart) {
    testing_support::TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    const std::string store = data + "/preferences.db";
    // From (0, -2) west to the chest at (-16, -2.5): 16 units at 5 a second.
    const std::string walk = WriteWalk(dir, "walk.json", {{{-16.0f, -0.5f}, 3.3, 0.0}});
    GameRun first =
        RunGame({"--headless", "--seed", "1", "--data-dir", data, "--input", walk, "--frames",
                 "480", "--dump", "470:" + (dir.Path() / "a.json").string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json opened = ReadJsonFile(dir.Path() / "a.json");
    EXPECT_FALSE(Shown(opened, "Level 1/Chest 1/Full"));
    EXPECT_TRUE(Shown(opened, "Level 1/Chest 1/Empty"));
    EXPECT_TRUE(Shown(opened, "Level 1/Chest 2/Full")) << "the other chest is untouched";
    const nlohmann::json record =
        nlohmann::json::parse(ReadStoredString(store, "MV.PlayerData").value_or("{}"));
    EXPECT_EQ(record["levelData"][0]["chests"]["openedUids"],
              nlohmann::json::array({"l1-chest-west"}));
    const long long wallet = ReadStoredInt(store, "c_wallet_0").value_or(-1);

    // Again, walking the same way: the chest is open from the start and gives nothing.
    GameRun second =
        RunGame({"--headless", "--seed", "1", "--data-dir", data, "--input", walk, "--frames",
                 "480", "--dump", "300:" + (dir.Path() / "b.json").string()});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const nlohmann::json again = ReadJsonFile(dir.Path() / "b.json");
    EXPECT_FALSE(Shown(again, "Level 1/Chest 1/Full"));
    EXPECT_TRUE(Shown(again, "Level 1/Chest 1/Empty"));
    EXPECT_EQ(ReadStoredInt(store, "c_wallet_0").value_or(-1), wallet) << "no second coin";
    const nlohmann::json later =
        nlohmann::json::parse(ReadStoredString(store, "MV.PlayerData").value_or("{}"));
    EXPECT_EQ(later["levelData"][0]["chests"]["openedUids"],
              nlohmann::json::array({"l1-chest-west"}));
}

}  // namespace
}  // namespace scenarios
