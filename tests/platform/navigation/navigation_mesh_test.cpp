/*
 * Checks the navigation mesh that the world builds from ground surfaces and obstacles: which
 * points are walkable, how paths run over it, and when it is rebuilt. A test changes the level
 * through the fixture, lets a frame pass, then asks the world for points, paths and build
 * counters. One build takes in the changes of a frame, so a change made after that build shows in
 * the answers only once Frame() has run.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/navigation/navigation_fixture.h"
#include "platform/render/render_components.h"

namespace platform::testing_navigation {
namespace {

using MeshTest = NavigationFixture;

struct SourceCase {
    std::string name;
    bool fromMesh;  // the ground's MeshRenderer, else the surface's own area
};

class MeshSourceTest : public NavigationFixture,
                       public ::testing::WithParamInterface<SourceCase> {};

TEST_P(MeshSourceTest, GroundIsWalkableExceptObstaclesAndTheAgentRadiusAroundThem) {
    // The source is switched before the first query, because that query builds the mesh and
    // BuildCount() is expected to be 1 afterwards.
    if (GetParam().fromMesh) {
        ground->GetComponent<NavigationSurface>()->source = NavigationSurfaceSource::Mesh;
        ground->AddComponent<MeshRenderer>().mesh = MeshKind::Plane;
        // The scaled plane has to span -10 to 10 like the area does, since the edge checks below
        // put the border at x = 10.
        ground->GetTransform().SetLocalScale({20, 1, 20});
    }
    NavigationWorld& world = World();

    // A search radius of 0.05 makes a hit mean that the point itself is walkable; a wide radius
    // would also accept a neighbour.
    std::optional<glm::vec3> open = world.NearestPoint({-7, 0, -7}, 0.05f);
    ASSERT_TRUE(open.has_value());
    EXPECT_LT(GroundDistance(*open, {-7, 0, -7}), 0.01f);
    EXPECT_NEAR(open->y, 0.0f, 0.25f) << "within a cell's height";
    EXPECT_EQ(world.BuildCount(), 1);
    EXPECT_GT(world.TileCount(), 0);

    // The wall's middle is 1.0 from walkable ground (half its depth 0.5 plus the agent radius 0.5)
    // and the block's is 1.5, so a reach of 0.3 finds nothing.
    EXPECT_FALSE(world.NearestPoint({0, 0, 0}, 0.3f)) << "inside the wall";
    EXPECT_FALSE(world.NearestPoint({6, 0, 5}, 0.3f)) << "inside the block";
    EXPECT_FALSE(world.NearestPoint({0, 0, -0.8f}, 0.05f)) << "within the radius of the wall";
    EXPECT_FALSE(world.NearestPoint({9.8f, 0, 0}, 0.05f)) << "within the radius of the edge";

    // The same two points with a reach of 1.0 now snap to the border: -0.5 - 0.5 = -1.0 beside the
    // wall and 10 - 0.5 = 9.5 beside the edge.
    std::optional<glm::vec3> besideWall = world.NearestPoint({0, 0, -0.8f}, 1.0f);
    ASSERT_TRUE(besideWall.has_value());
    EXPECT_NEAR(besideWall->z, -1.0f, 0.15f);
    std::optional<glm::vec3> besideEdge = world.NearestPoint({9.8f, 0, 0}, 1.0f);
    ASSERT_TRUE(besideEdge.has_value());
    EXPECT_NEAR(besideEdge->x, 9.5f, 0.3f) << "the radius, give or take a cell";

    NavigationPath path = world.FindPath({0, 0, -5}, {0, 0, 5});
    EXPECT_EQ(path.status, NavigationPathStatus::Complete);
    // Straight through would be 10. Touching the wall's bare corners at (4, -0.5) and (4, 0.5)
    // gives 6.02 + 1 + 6.02 = 13.04, and the agent radius pushes the path a little further out.
    EXPECT_GT(path.length, 12.5f) << "round the wall";
    EXPECT_LT(path.length, 15.0f);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(GroundDistance(path.corners.back(), {0, 0, 5}), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sources, MeshSourceTest,
                         ::testing::Values(SourceCase{"Area", false}, SourceCase{"Mesh", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MeshTest, TilesMeetWithoutSeams) {
    // A straight walk across many tiles (16 m each) stays straight.
    ground->GetComponent<NavigationSurface>()->size = {100, 20};
    // At z = -5 the walk clears both boxes, so it should be 90 long; a detour at a tile border
    // would lengthen it. 100 m over 16 m tiles is 6.25, hence at least six tiles.
    NavigationPath path = World().FindPath({-45, 0, -5}, {45, 0, -5});
    EXPECT_EQ(path.status, NavigationPathStatus::Complete);
    EXPECT_NEAR(path.length, 90.0f, 0.1f);
    EXPECT_GE(World().TileCount(), 6);
}

// What changes in the level, and the path from the south side to `destination` before and
// after.
struct RebuildCase {
    std::string name;
    std::function<void(NavigationFixture&, SceneObject& extra)> prepare;
    std::function<void(NavigationFixture&, SceneObject& extra)> change;
    glm::vec3 destination;
    NavigationPathStatus before;
    NavigationPathStatus after;
};

class RebuildTest : public NavigationFixture, public ::testing::WithParamInterface<RebuildCase> {
public:
    // Public for the table's functions.
    SceneObject* Wall() { return wall; }
};

TEST_P(RebuildTest, TheMeshFollowsGroundAndObstaclesComingAndGoing) {
    const RebuildCase& c = GetParam();
    // The extra ground east of the level, x 10..20.
    SceneObject& extra = AddArea("Extra", {15, 0, 0}, {10, 20});
    c.prepare(*this, extra);
    Frame();
    NavigationWorld& world = World();
    // Read after the frame has settled the prepared level, so that the change alone accounts for
    // the one build expected below.
    const int builds = world.BuildCount();
    EXPECT_EQ(world.FindPath({0, 0, -5}, c.destination).status, c.before);

    c.change(*this, extra);
    Frame();
    EXPECT_EQ(world.BuildCount(), builds + 1);
    EXPECT_EQ(world.FindPath({0, 0, -5}, c.destination).status, c.after);

    // An agent also arrives on a partial path, because arrival is measured to the path's end. The
    // distance from the destination tells the outcomes apart: without the extra ground it stops
    // near x = 9.5, about 5.5 short of x = 15.
    NavigationAgent& agent = AddAgent("Unit", {0, 0, -5});
    ASSERT_TRUE(agent.SetDestination(c.destination));
    ASSERT_TRUE(RunUntilArrived(agent, 15.0f));
    const float error = GroundDistance(Position(agent), c.destination);
    if (c.after == NavigationPathStatus::Complete) {
        EXPECT_LT(error, 0.2f) << "walked through or onto what opened";
    } else {
        EXPECT_GT(error, 1.0f) << "stopped short of what closed";
    }
}

// The cast holds because the table's functions receive *this from RebuildTest; the wall itself is
// protected in the fixture, so they reach it through Wall().
SceneObject& WallOf(NavigationFixture& f) {
    return *static_cast<RebuildTest&>(f).Wall();
}
// The wall across the whole ground, without the extra ground.
void Closed(NavigationFixture& f, SceneObject& extra) {
    // The extra ground adjoins at x = 10 and would leave a way round the end of the widened wall,
    // so it has to go too for the path to be cut.
    WallOf(f).GetTransform().SetLocalScale({20, 2, 1});
    extra.SetActive(false);
}
void ExtraOff(NavigationFixture&, SceneObject& extra) {
    extra.SetActive(false);
}
void Nothing(NavigationFixture&, SceneObject&) {}

INSTANTIATE_TEST_SUITE_P(
    Changes, RebuildTest,
    ::testing::Values(
        RebuildCase{"ObstacleDeactivated",
                    Closed,
                    [](NavigationFixture& f, SceneObject&) { WallOf(f).SetActive(false); },
                    {0, 0, 5},
                    NavigationPathStatus::Partial,
                    NavigationPathStatus::Complete},
        RebuildCase{"ObstacleComponentDisabled",
                    Closed,
                    [](NavigationFixture& f, SceneObject&) {
                        WallOf(f).GetComponent<NavigationObstacle>()->SetEnabled(false);
                    },
                    {0, 0, 5},
                    NavigationPathStatus::Partial,
                    NavigationPathStatus::Complete},
        RebuildCase{"GroundActivated",
                    ExtraOff,
                    [](NavigationFixture&, SceneObject& extra) { extra.SetActive(true); },
                    {15, 0, -5},
                    NavigationPathStatus::Partial,
                    NavigationPathStatus::Complete},
        RebuildCase{"GroundDeactivated",
                    Nothing,
                    [](NavigationFixture&, SceneObject& extra) { extra.SetActive(false); },
                    {15, 0, -5},
                    NavigationPathStatus::Complete,
                    NavigationPathStatus::Partial},
        RebuildCase{"ObstacleActivated",
                    [](NavigationFixture& f, SceneObject& extra) {
                        Closed(f, extra);
                        WallOf(f).SetActive(false);
                    },
                    [](NavigationFixture& f, SceneObject&) { WallOf(f).SetActive(true); },
                    {0, 0, 5},
                    NavigationPathStatus::Complete,
                    NavigationPathStatus::Partial}),
    [](const auto& info) { return info.param.name; });

// The next level replaces the old one in one frame: the old ground is destroyed (its renderer
// with it) while the new ground arrives and the mesh is built again before the old ground's
// removal at the frame's end.
TEST_F(MeshTest, GroundDestroyedInTheFrameOfARebuildAddsNothingAndIsNotReported) {
    ground->GetComponent<NavigationSurface>()->source = NavigationSurfaceSource::Mesh;
    ground->AddComponent<MeshRenderer>().mesh = MeshKind::Plane;
    ground->GetTransform().SetLocalScale({20, 1, 20});
    ASSERT_TRUE(World().NearestPoint({-7, 0, -7}, 0.05f));
    LogCapture log;
    Run().Scenes().Destroy(*ground);
    AddArea("Next Ground", {40, 0, 0}, {10, 10});
    // Forces the build within this frame, while the destroyed ground is still waiting for its
    // removal.
    World().UpdateMesh();
    EXPECT_FALSE(log.Contains("NavigationSurface")) << log.Entries().size();
    Frame();
    EXPECT_FALSE(World().NearestPoint({-7, 0, -7}, 0.05f)) << "the old ground is gone";
    EXPECT_TRUE(World().NearestPoint({40, 0, 0}, 0.05f));
}

TEST_F(MeshTest, ChangesOfOneFrameBuildOnceAndLaterOnesWaitForTheNextFrame) {
    wall->GetTransform().SetLocalScale({20, 2, 1});
    Frame();
    NavigationWorld& world = World();
    EXPECT_EQ(world.BuildCount(), 1) << "built at the first use";

    wall->SetActive(false);
    block->SetActive(false);
    Frame();
    EXPECT_EQ(world.BuildCount(), 2) << "two changes, one build";
    EXPECT_EQ(world.FindPath({0, 0, -5}, {0, 0, 5}).status, NavigationPathStatus::Complete);

    wall->SetActive(true);
    // The path is answered from the mesh as last built, so it still runs through the wall that is
    // active again.
    EXPECT_EQ(world.FindPath({0, 0, -5}, {0, 0, 5}).status, NavigationPathStatus::Complete)
        << "this frame's build is done; the change waits";
    EXPECT_EQ(world.BuildCount(), 2);
    Frame();
    EXPECT_EQ(world.BuildCount(), 3);
    EXPECT_EQ(world.FindPath({0, 0, -5}, {0, 0, 5}).status, NavigationPathStatus::Partial);

    Frames(5);
    EXPECT_EQ(world.BuildCount(), 3) << "nothing changed, nothing built";
}

TEST_F(MeshTest, AnObstacleChangesOnlyTheTilesItTouches) {
    ground->GetComponent<NavigationSurface>()->size = {100, 100};
    Frame();
    const int tiles = World().TileCount();
    AddBox("Far", {40, 1, 40}, {2, 2, 2});
    Frame();
    EXPECT_EQ(World().TileCount(), tiles);
    EXPECT_GE(tiles, 36);
    // The box with the agent radius round it is 3 m wide, less than a tile, so it can reach into
    // at most 2 tiles each way, 4 in all.
    EXPECT_LE(World().LastBuildTiles(), 4);
    EXPECT_FALSE(World().NearestPoint({40, 0, 40}, 0.3f));
    EXPECT_TRUE(World().NearestPoint({-40, 0, -40}, 0.05f));
}

}  // namespace
}  // namespace platform::testing_navigation
