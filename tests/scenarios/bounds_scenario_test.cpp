// Holding the stick one way for a minute on each shipped level: the player walks to the level's
// fence and stays there, on the ground, inside; allies and enemies stay inside too. Read back
// from dumps of the real executable every few seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

// Seconds the stick is held, passed to WriteWalk as the length of the single step.
constexpr double kHold = 60.0;
// The test dumps at frames 240, 480 and so on below kFrames, so the last of the 15 dumps is at
// frame 3600, or 60 s. That is before the walk ends at 62 s, so the late dumps still see the stick
// pressed.
constexpr int kDumpEvery = 240;  // frames: 4 s
constexpr int kFrames = 3780;    // the walk starts at 2 s and ends at 62 s
// The player's centre stops about this far short of the fence line, so the fence check subtracts
// it from the half size.
constexpr float kPlayerRadius = 0.45f;

struct WalkCase {
    const char* name;
    int levelNumber;  // 0 = the first level
    // x is the level's x and y its z, as in Ground(): north is {0, 1} and east {1, 0}. Only the
    // signs matter to the fence check.
    glm::vec2 direction;
    // False where the walk crosses a wave's circle first: the fight holds the player there.
    bool reachesFence;
    // gtest finds this by argument-dependent lookup and shows the case's name in failure messages
    // instead of the struct's raw bytes.
    friend void PrintTo(const WalkCase& row, std::ostream* os) { *os << row.name; }
};

// The walkable rectangle of a level: the navigation area of its "Bounds".
struct Rectangle {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
    // Tests a point with no radius, and the edge itself counts as inside. With centre (0, 0) and
    // half (10, 15), (10, -15) is inside and (10.1, 0) is not.
    bool Contains(glm::vec2 point) const {
        return glm::all(glm::lessThanEqual(glm::abs(point - centre), half));
    }
};

// Drops the height: the result's x is the object's x and its y is the object's z.
glm::vec2 Ground(const nlohmann::json& object) {
    return {object["position"][0].get<float>(), object["position"][2].get<float>()};
}

std::string At(glm::vec2 point) {
    std::ostringstream text;
    // Three significant digits, not decimals: 12.345 prints as 12.3.
    text.precision(3);
    text << "(" << point.x << ", " << point.y << ")";
    return text.str();
}

// Every object of the dump with a component of that type, at any depth.
void CollectWith(const nlohmann::json& node, const std::string& type,
                 std::vector<const nlohmann::json*>& out) {
    // The dump's root has no components of its own, so the first test keeps FieldsOf to real
    // objects.
    if (node.contains("components") && FieldsOf(node, type) != nullptr) {
        out.push_back(&node);
    }
    // The root lists its objects under "objects" and an object lists its own under "children"; a
    // node must have one of the two. Both branches are references into the dump, so the collected
    // pointers stay valid only while the caller's dump lives.
    for (const auto& child : node.contains("children") ? node["children"] : node["objects"]) {
        CollectWith(child, type, out);
    }
}

class BoundsScenario : public ::testing::TestWithParam<WalkCase> {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string DumpPath(int frame) const { return Path("d" + std::to_string(frame) + ".json"); }

    // A store that starts the game on the case's level.
    void StartOnLevel(int number) {
        // A fresh store already starts on the first level, so there is nothing to write.
        if (number == 0) {
            return;
        }
        // Two frames are enough for the game to create its store; the level number is then written
        // into it, and the walk's run picks it up from the same data directory.
        GameRun first =
            RunGame({"--headless", "--seed", "1", "--data-dir", Path("data"), "--frames", "2"});
        ASSERT_EQ(first.exitCode, 0) << first.output;
        ASSERT_TRUE(WriteStoredInt(Path("data/preferences.db"), "qv_current_level", number));
    }

    static Rectangle BoundsOf(const nlohmann::json& dump) {
        const nlohmann::json* bounds = FindNamed(dump, "Bounds");
        // EXPECT with an early return, because ASSERT cannot be used in a function that returns a
        // value. The empty rectangle returned contains nothing but the origin.
        EXPECT_NE(bounds, nullptr) << "the level has no Bounds";
        if (bounds == nullptr) {
            return {};
        }
        const nlohmann::json* area = FieldsOf(*bounds, "NavigationSurface");
        EXPECT_NE(area, nullptr);
        if (area == nullptr) {
            return {};
        }
        // The surface's size is its full width and depth, so it is halved: a size of 20 by 30
        // gives half (10, 15).
        return {Ground(*bounds),
                glm::vec2((*area)["size"][0].get<float>(), (*area)["size"][1].get<float>()) * 0.5f};
    }

    // gtest builds a new fixture for each case, so no walk sees the store or dumps of another.
    testing_support::TempDir dir;
};

TEST_P(BoundsScenario, HoldingOneWayForAMinuteKeepsThePlayerOnTheGroundInsideTheFence) {
    const WalkCase& param = GetParam();
    StartOnLevel(param.levelNumber);
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     "1",
                                     "--data-dir",
                                     Path("data"),
                                     "--frames",
                                     std::to_string(kFrames),
                                     "--input",
                                     WriteWalk(dir, "walk.json", {{param.direction, kHold, 0.0}})};
    std::vector<int> frames;
    // One run takes all the dumps, each written to its own file by frame number and read back by
    // the loop below.
    for (int frame = kDumpEvery; frame < kFrames; frame += kDumpEvery) {
        frames.push_back(frame);
        args.push_back("--dump");
        args.push_back(std::to_string(frame) + ":" + DumpPath(frame));
    }
    GameRun run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // One of -1, 0 or 1 on each axis, so a diagonal asks for both sides and a straight walk for
    // one.
    const glm::vec2 towards = glm::sign(param.direction);
    bool reachedFence = false;
    for (int frame : frames) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const nlohmann::json dump = ReadJsonFile(DumpPath(frame));
        const nlohmann::json* player = FindNamed(dump, "Player");
        ASSERT_NE(player, nullptr);
        // Shows that the stored number took effect and that the walk is still on that level:
        // number 1 must be "Level 2" in each dump.
        ASSERT_NE(FindNamed(dump, "Level " + std::to_string(param.levelNumber + 1)), nullptr);
        const Rectangle bounds = BoundsOf(dump);

        const glm::vec2 at = Ground(*player);
        EXPECT_TRUE(bounds.Contains(at)) << "the player is outside the fence at " << At(at);
        EXPECT_NEAR((*player)["position"][1].get<float>(), 0.0f, 0.01f) << "off the ground";
        // Pressed against the fence on every side the stick points to.
        const glm::vec2 reach = (at - bounds.centre) * towards;
        // With half (10, 10) the player must come within 0.55 of the fence, so to 9.45. Walking
        // south at (3, -9.5) gives a reach of (0, 9.5) against a needed (0, 9.45), which passes;
        // the axis the stick does not use compares 0 with 0.
        const glm::vec2 needed = (bounds.half - kPlayerRadius - 0.1f) * glm::abs(towards);
        // One dump is enough, but on a diagonal both sides must be reached in that same dump.
        reachedFence = reachedFence || glm::all(glm::greaterThanEqual(reach, needed));

        std::vector<const nlohmann::json*> agents;
        CollectWith(dump, "NavigationAgent", agents);
        for (const nlohmann::json* agent : agents) {
            EXPECT_TRUE(bounds.Contains(Ground(*agent)))
                << (*agent)["name"].get<std::string>() << " is outside the fence at "
                << At(Ground(*agent));
        }
    }
    // The other cases still had every dump checked for staying inside and on the ground.
    if (param.reachesFence) {
        EXPECT_TRUE(reachedFence) << "the walk never came to the fence";
    }
}

// The last argument turns each name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Walks, BoundsScenario,
                         ::testing::Values(WalkCase{"FirstLevelNorth", 0, {0, 1}, true},
                                           WalkCase{"FirstLevelNorthEast", 0, {1, 1}, true},
                                           WalkCase{"FirstLevelEast", 0, {1, 0}, true},
                                           WalkCase{"FirstLevelSouthEast", 0, {1, -1}, true},
                                           WalkCase{"FirstLevelSouth", 0, {0, -1}, true},
                                           WalkCase{"FirstLevelSouthWest", 0, {-1, -1}, true},
                                           WalkCase{"FirstLevelWest", 0, {-1, 0}, true},
                                           WalkCase{"FirstLevelNorthWest", 0, {-1, 1}, true},
                                           WalkCase{"SecondLevelNorth", 1, {0, 1}, true},
                                           WalkCase{"SecondLevelNorthEast", 1, {1, 1}, true},
                                           // Into the East Fight's circle.
                                           WalkCase{"SecondLevelEast", 1, {1, 0}, false},
                                           WalkCase{"SecondLevelSouthEast", 1, {1, -1}, true},
                                           // Into the South Fight's circle.
                                           WalkCase{"SecondLevelSouth", 1, {0, -1}, false},
                                           WalkCase{"SecondLevelSouthWest", 1, {-1, -1}, true},
                                           WalkCase{"SecondLevelWest", 1, {-1, 0}, true},
                                           WalkCase{"SecondLevelNorthWest", 1, {-1, 1}, true},
                                           WalkCase{"ThirdLevelNorth", 2, {0, 1}, true},
                                           WalkCase{"ThirdLevelNorthEast", 2, {1, 1}, true},
                                           WalkCase{"ThirdLevelEast", 2, {1, 0}, true},
                                           WalkCase{"ThirdLevelSouthEast", 2, {1, -1}, true},
                                           WalkCase{"ThirdLevelSouth", 2, {0, -1}, true},
                                           // Into the Gully Fight's circle.
                                           WalkCase{"ThirdLevelSouthWest", 2, {-1, -1}, false},
                                           WalkCase{"ThirdLevelWest", 2, {-1, 0}, true},
                                           WalkCase{"ThirdLevelNorthWest", 2, {-1, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenarios
