/*
 * Runs the real executable without a window and checks its start-up from the outside, through the
 * exit code, the printed output and JSON dumps of the world taken at chosen frames. One test
 * follows the normal boot into the game scene and the binding of the level's objects to entities;
 * the other starts directly in scene 1 and expects a fall back to the boot scene. Both go through
 * the fixture's Run, which keeps the game's data and the dumps in a temporary directory. Each test
 * checks the exit code before it reads a dump.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "scenarios/game_process.h"

namespace scenarios {
namespace {

// Names of the root objects of one scene in a dump.
std::vector<std::string> RootsOf(const nlohmann::json& dump, const std::string& scene) {
    // A scene with no objects in the dump gives an empty list, which the tests read as "not
    // loaded". Names keep the order of the dump, and each object must have both keys, since a
    // const lookup does not create missing ones.
    std::vector<std::string> names;
    for (const auto& object : dump["objects"]) {
        if (object["scene"] == scene) {
            names.push_back(object["name"]);
        }
    }
    return names;
}

class BootScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    GameRun Run(std::vector<std::string> extra) {
        // GoogleTest builds a new fixture for each test, so the data directory is not shared
        // between the tests. The extra arguments follow the common ones.
        std::vector<std::string> args = {"--headless", "--data-dir", Path("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }
    testing_support::TempDir dir;
};

TEST_F(BootScenario, BootInitialisesTheAppContainerAndLoadsTheGameSceneAfterThePause) {
    // Each dump is given as frame:path. Two seconds end at frame 120, so 60 frames make a second,
    // and frames 54 and 55 lie on either side of the game scene's load.
    GameRun run = Run({"--seconds", "2", "--dump", "54:" + Path("before.json"), "--dump",
                       "55:" + Path("after.json"), "--dump", "120:" + Path("end.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json before = ReadJsonFile(Path("before.json"));
    nlohmann::json after = ReadJsonFile(Path("after.json"));
    nlohmann::json end = ReadJsonFile(Path("end.json"));
    EXPECT_TRUE(RootsOf(before, "game").empty()) << "0.9 s: still booting";
    EXPECT_EQ(RootsOf(before, "DontDestroyOnLoad"), std::vector<std::string>{"App"});
    EXPECT_FALSE(RootsOf(after, "game").empty()) << "the game scene loads at 0.89 s after boot";
    EXPECT_EQ(RootsOf(end, "DontDestroyOnLoad"), std::vector<std::string>{"App"})
        << "the application container survives the load";

    // The bound scene objects are entities of the host's world.
    std::vector<std::string> bound;
    for (const auto& entity : end["entities"]) {
        EXPECT_EQ(entity["world"], "Ecs");
        const auto& components = entity["components"];
        // Entities without a SceneView are not tied to a scene object and are passed over; the
        // check also keeps the const lookup below from asking for a missing key.
        if (components.contains("Modules::Core::SceneView")) {
            bound.push_back(components["Modules::Core::SceneView"]["SceneObject"]);
        }
    }
    // Sorting makes the comparison independent of entity order. The expected list must therefore
    // stay in sorted order too, and an object bound twice fails the test just as a missing one
    // does.
    std::sort(bound.begin(), bound.end());
    EXPECT_EQ(bound, (std::vector<std::string>{"Ally 1",
                                               "Ally 2",
                                               "Bin",
                                               "Burrow North",
                                               "Burrow South",
                                               "Burrow West",
                                               "Camp Light",
                                               "Carrier Spawner",
                                               "Cash Desk",
                                               "Chest 1",
                                               "Chest 2",
                                               "Civilian 1",
                                               "Civilian 2",
                                               "Civilian 3",
                                               "Entrance",
                                               "Exit",
                                               "Fruit Desk",
                                               "Fruit Till",
                                               "Level 1",
                                               "Market Desk",
                                               "Market Gate",
                                               "Market Light",
                                               "Market Till",
                                               "Orchard Gate",
                                               "Player",
                                               "Register",
                                               "Register Till",
                                               "Shelf A",
                                               "Shelf B",
                                               "South Fight",
                                               "Supply Shelf",
                                               "Supply Truck",
                                               "Till",
                                               "Upgrades Store",
                                               "Warehouse Gate",
                                               "Warehouse Shelf",
                                               "Warehouse Truck",
                                               "West Fight"}))
        << "the first level's root and its elements";
    for (const auto& object : end["objects"]) {
        if (object["name"] == "Level 1") {
            EXPECT_EQ(object["scene"], "game") << "levels are placed in the game scene";
        }
    }
    const nlohmann::json* truck = FindObject(end, "Level 1/Supply Truck");
    ASSERT_NE(truck, nullptr);
    // For scene objects this is a list of component names, not a map keyed by name as it is for
    // entities, so it is searched with std::find instead of contains.
    const nlohmann::json& components = (*truck)["components"];
    EXPECT_NE(std::find(components.begin(), components.end(), "EntityRef"), components.end());
    EXPECT_EQ(std::find(components.begin(), components.end(), "InteractiveZoneTemplate"),
              components.end())
        << "elements remove themselves once bound";
    // The normal boot must not vibrate; the vibration belongs to the fallback tested below.
    EXPECT_EQ(end["device"]["vibrations"], 0);
}

TEST_F(BootScenario, GameSceneWithoutBootWarnsVibratesOnceAndLoadsTheBootScene) {
    // Two frames are far fewer than the 54 after which a normal boot still has no game scene, so
    // the dump catches the state just after the fallback.
    GameRun run = Run({"--scene", "1", "--frames", "2", "--dump", "2:" + Path("d.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The search stops at "Help: ", so the help text that follows may change without failing the
    // test. The line break inside the message is part of the match.
    EXPECT_NE(run.output.find("[warning] <color=darkblue>Halvern:</color> App container not "
                              "initialized, resolved via init scene load\nHelp: "),
              std::string::npos)
        << run.output;
    nlohmann::json dump = ReadJsonFile(Path("d.json"));
    EXPECT_EQ(dump["device"]["vibrations"], 1);
    // The run started in scene 1, so an empty list here means that the boot scene has replaced the
    // game scene.
    EXPECT_TRUE(RootsOf(dump, "game").empty());
    EXPECT_EQ(RootsOf(dump, "DontDestroyOnLoad"), std::vector<std::string>{"App"})
        << "scene 0 is loaded and boots";
    EXPECT_TRUE(dump["entities"].empty()) << "the host stays empty";
}

}  // namespace
}  // namespace scenarios
