/*
 * Feeds navigation from level files, a config file and values set in code, and checks what is
 * built and what is reported. Files are written before the scene or the run that reads them is
 * loaded. An unknown field in a level stops the load with an AssetError, while a value that cannot
 * be used is logged and the rest of the mesh is still built. The last test repeats a whole run to
 * show that equal input gives equal results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/log/log.h"
#include "platform/navigation/navigation_fixture.h"
#include "platform/reflect/asset_error.h"

namespace platform::testing_navigation {
namespace {

using ContentTest = NavigationFixture;

TEST_F(ContentTest, LevelDataPlacesSurfacesObstaclesAndAgentsByTypeName) {
    dir.Write("scenes/game.json", R"({"objects": [
        {"name": "Ground", "position": [40, 0, 0], "scale": [20, 1, 20], "components": [
            {"type": "MeshRenderer", "mesh": "Plane"},
            {"type": "NavigationSurface"}]},
        {"name": "Tree", "position": [40, 0, 0], "scale": [2, 3, 2], "components": [
            {"type": "NavigationObstacle", "shape": "Cylinder", "center": [0, 0.5, 0]}]},
        {"name": "Pad", "position": [40, 0, 20], "components": [
            {"type": "NavigationSurface", "source": "Area", "size": [6, 6]}]},
        {"name": "Unit", "position": [40, 0, -5], "components": [
            {"type": "NavigationAgent", "speed": 4, "stoppingDistance": 0.5, "radius": 0.4}]}
    ]})");
    // The level lies around x 40, so the queries below meet the pieces placed by this file.
    Run().Scenes().LoadSceneNow(1);
    Frame();
    auto* agent = ActiveScene().Find("Unit")->GetComponent<NavigationAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 4.0f);
    EXPECT_TRUE(agent->IsOnMesh());
    // The tree reaches 1 from its centre, so finding nothing within 1.4 shows that the mesh stays
    // more than 0.4 clear of it.
    EXPECT_FALSE(World().NearestPoint({40, 0, 0}, 1.4f)) << "the tree, 2 across, plus the radius";
    EXPECT_TRUE(World().NearestPoint({40, 0, 20}, 0.05f)) << "the pad";
    // The agent is at z -5 and the tree at z 0 between it and this point, so the path has to lead
    // round.
    EXPECT_TRUE(agent->HasPathTo({40, 0, 5}));
}

TEST_F(ContentTest, AnUnknownFieldIsReportedWithTheAddressAndPath) {
    dir.Write("scenes/game.json", R"({"objects": [
        {"name": "Ground", "components": [{"type": "NavigationSurface", "sise": [6, 6]}]}]})");
    try {
        Run().Scenes().LoadSceneNow(1);
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL() << "loaded";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("scenes/game"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("sise"), std::string::npos) << error.what();
    }
}

// Each field is judged by itself: -1 and 1e30 are reported and replaced by the defaults, while
// cellSize 0.2 from the same file is kept.
TEST_F(ContentTest, SettingsComeFromTheConfigAndBadValuesKeepTheirDefaults) {
    LogCapture log;
    dir.Write("configs/navigation.json",
              R"({"type": "NavigationSettings", "agentRadius": -1, "cellSize": 0.2,
                  "tileSize": 1e30})");
    runtime.reset();  // a new run reads the config
    BuildLevel();
    // Fetched after BuildLevel, since the reset ends the run that owned the previous world.
    NavigationWorld& world = World();
    EXPECT_TRUE(log.Contains("configs/navigation: /agentRadius"));
    EXPECT_TRUE(log.Contains("configs/navigation: /tileSize"));
    // Compared with a default-constructed NavigationSettings, not a number, so the test holds when
    // a default changes.
    EXPECT_EQ(world.Settings().agentRadius, NavigationSettings().agentRadius);
    EXPECT_EQ(world.Settings().tileSize, NavigationSettings().tileSize);
    EXPECT_EQ(world.Settings().cellSize, 0.2f);
    EXPECT_TRUE(world.NearestPoint({-7, 0, -7}, 0.05f)) << "the mesh is built all the same";
}

// Designer numbers that cannot be used: what is reported and what the piece then does.
struct BadDataCase {
    std::string name;
    // Puts the bad piece into the level that the fixture has already built.
    std::function<void(NavigationFixture&)> place;
    // Text that exactly one logged error must contain.
    std::string reported;
    std::function<void(NavigationFixture&)> check;
};

// The using lines make the fixture's helpers public here, so the lambdas in the case table, which
// are not members, can call them.
class BadDataTest : public NavigationFixture, public ::testing::WithParamInterface<BadDataCase> {
public:
    using NavigationFixture::ActiveScene;
    using NavigationFixture::AddAgent;
    using NavigationFixture::AddArea;
    using NavigationFixture::AddBox;
    using NavigationFixture::AddObject;
    using NavigationFixture::Frames;
    using NavigationFixture::World;
};

// The cast is unchecked and valid only because place and check are handed *this by a BadDataTest.
// Any other fixture passed here would be undefined behaviour.
BadDataTest& Of(NavigationFixture& f) {
    return static_cast<BadDataTest&>(f);
}

TEST_P(BadDataTest, IsReportedOnceAndHarmsNothingElse) {
    // Listens before the piece is placed, so a report made during placing is counted too.
    LogCapture log;
    GetParam().place(*this);
    // Long enough for a report repeated every frame to show up as a count far above 1.
    Frames(120);
    EXPECT_EQ(log.Count(LogLevel::Error, GetParam().reported), 1);
    GetParam().check(*this);
    EXPECT_TRUE(World().NearestPoint({-7, 0, -7}, 0.05f)) << "the rest of the mesh is there";
}

// NaN compares false with everything, so a test such as speed < 0 does not catch it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataTest,
    ::testing::Values(
        BadDataCase{"NegativeObstacleSize",
                    [](NavigationFixture& f) {
                        Of(f)
                            .AddBox("Bad", {-6, 1, -6}, {1, 1, 1})
                            .GetComponent<NavigationObstacle>()
                            ->size = {-2, 1, 1};
                    },
                    "NavigationObstacle on Bad: size [-2, 1, 1]",
                    [](NavigationFixture& f) {
                        // The mesh is still there under the box, so the unusable obstacle cuts
                        // nothing out.
                        EXPECT_TRUE(Of(f).World().NearestPoint({-6, 0, -6}, 0.05f));
                    }},
        BadDataCase{"InfiniteObstaclePlace",
                    [](NavigationFixture& f) {
                        Of(f)
                            .AddBox("Bad", {-6, 1, -6}, {1, 1, 1})
                            .GetComponent<NavigationObstacle>()
                            ->center = {std::numeric_limits<float>::infinity(), 0, 0};
                    },
                    "NavigationObstacle on Bad:",
                    [](NavigationFixture& f) {
                        EXPECT_TRUE(Of(f).World().NearestPoint({-6, 0, -6}, 0.05f));
                    }},
        BadDataCase{"ZeroAreaSize",
                    [](NavigationFixture& f) {
                        Of(f).AddArea("Bad", {30, 0, 0}, {0, 5});
                    },
                    "NavigationSurface on Bad: size [0, 5]",
                    [](NavigationFixture& f) {
                        // An area with no width adds no mesh, not even within 1 of its centre.
                        EXPECT_FALSE(Of(f).World().NearestPoint({30, 0, 0}, 1.0f));
                    }},
        BadDataCase{
            "MeshSourceWithoutRenderer",
            [](NavigationFixture& f) { Of(f).AddObject("Bad").AddComponent<NavigationSurface>(); },
            "NavigationSurface on Bad: source Mesh needs a MeshRenderer",
            [](NavigationFixture&) {}},
        BadDataCase{
            "AgentSpeedNotANumber",
            [](NavigationFixture& f) {
                NavigationAgent& agent =
                    Of(f).AddAgent("Bad", {-6, 0, -6}, [](NavigationAgent& a) { a.speed = kNaN; });
                agent.SetDestination({6, 0, -6});
            },
            "NavigationAgent on Bad: speed nan",
            [](NavigationFixture& f) {
                // Looked up by name, because place and check are separate functions and share no
                // reference to the agent.
                SceneObject* object = Of(f).ActiveScene().Find("Bad");
                EXPECT_LT(GroundDistance(object->GetTransform().Position(), {-6, 0, -6}), 1e-3f)
                    << "it does not move";
            }},
        BadDataCase{
            "AgentStoppingDistanceNegative",
            [](NavigationFixture& f) {
                NavigationAgent& agent = Of(f).AddAgent(
                    "Bad", {-6, 0, -6}, [](NavigationAgent& a) { a.stoppingDistance = -3; });
                agent.SetDestination({-4, 0, -6});
            },
            "NavigationAgent on Bad: stoppingDistance -3",
            [](NavigationFixture& f) {
                SceneObject* object = Of(f).ActiveScene().Find("Bad");
                // The agent still walks the 2 units to its goal, so the negative distance neither
                // stops it nor makes it overshoot.
                EXPECT_LT(GroundDistance(object->GetTransform().Position(), {-4, 0, -6}), 0.2f);
            }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ContentTest, TheSameLevelGivesTheSameMeshAndTheSameWalk) {
    // Adds its own two agents, so it needs a freshly built level each time; a second call in the
    // same run would start with the first pair still there.
    auto walk = [&] {
        NavigationAgent& a = AddAgent("A", {-7, 0, -5});
        NavigationAgent& b = AddAgent("B", {7, 0, -5});
        a.SetDestination({7, 0, 5});
        b.SetDestination({-7, 0, 5});
        Frames(240);
        // The polygon count fills a third vector, so one comparison covers both end positions and
        // the mesh.
        return std::vector<glm::vec3>{Position(a), Position(b),
                                      glm::vec3(static_cast<float>(World().PolygonCount()))};
    };
    const std::vector<glm::vec3> first = walk();
    runtime.reset();
    BuildLevel();
    // Compared without a tolerance: the walk must repeat to the last bit, avoidance included.
    EXPECT_EQ(walk(), first);
}

}  // namespace
}  // namespace platform::testing_navigation
