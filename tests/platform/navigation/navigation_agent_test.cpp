/*
 * Walks navigation agents over the fixture's ground and its wall, and checks where they go, when
 * they stop and what they report. A test adds an agent, gives it a destination, steps frames and
 * then reads the object's transform, which the agent moves. Other tests change something midway,
 * such as the ground, the transform or the enabled flag, and check that the agent follows suit.
 * Many step further frames after a stop, because an agent that still had somewhere to go would
 * show it only by drifting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/navigation/navigation_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"

namespace platform::testing_navigation {
namespace {

using AgentTest = NavigationFixture;

// The wall's footprint is 8 by 1 around the origin. Height is ignored, and a point exactly on a
// face counts as outside.
bool InsideWall(glm::vec3 p) {
    return std::abs(p.x) < 4.0f && std::abs(p.z) < 0.5f;
}

TEST_F(AgentTest, WalksRoundAnObstacleToItsDestination) {
    NavigationAgent& agent = AddAgent("Unit", {0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    float travelled = 0.0f;
    glm::vec3 last = Position(agent);
    bool enteredWall = false;
    // Adds up the ground covered between calls, so travelled is the length of the walked line with
    // its bends, and tests each sampled position against the wall.
    ASSERT_TRUE(RunUntilArrived(agent, 10.0f, [&] {
        travelled += GroundDistance(last, Position(agent));
        last = Position(agent);
        enteredWall = enteredWall || InsideWall(last);
    }));
    EXPECT_FALSE(enteredWall);
    // Straight through is 10. Round the wall's end, past (4, -0.5) and (4, 0.5), it is at least
    // 6.02 + 1 + 6.02, about 13, so 12 tells the two apart.
    EXPECT_GT(travelled, 12.0f) << "round the wall, not through it";
    EXPECT_LT(GroundDistance(Position(agent), {0, 0, 5}), 0.2f);
    EXPECT_FLOAT_EQ(Position(agent).y, 0.0f) << "height is the object's own";
    // Arriving does not clear the destination; it stays set with almost no distance left.
    EXPECT_TRUE(agent.HasDestination());
    EXPECT_LT(agent.RemainingDistance(), 0.2f);
}

TEST_F(AgentTest, WalksAtItsSpeedAndFacesWhereItGoes) {
    NavigationAgent& agent = AddAgent("Unit", {-8, 0, -5}, [](NavigationAgent& a) {
        a.speed = 2.0f;
        // High enough to reach speed 2 in about 0.02 seconds, so the start hardly shortens the
        // distance checked below.
        a.acceleration = 100.0f;
    });
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    Frames(60);
    EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f, 0.05f);
    // From -8 to -6 is 2 units, one second's walk at speed 2, which the 60 frames cover.
    EXPECT_NEAR(Position(agent).x, -6.0f, 0.2f);
    EXPECT_EQ(agent.Velocity().y, 0.0f);
    EXPECT_NEAR(agent.GetTransform().Forward().x, 1.0f, 0.01f);
}

TEST_F(AgentTest, RemainingDistanceIsAlongThePath) {
    NavigationAgent& agent = AddAgent("Unit", {0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    Frame();
    // The world's own path from the agent's present position is the yardstick, so the check does
    // not depend on the exact route chosen.
    const float path = World().FindPath(Position(agent), {0, 0, 5}).length;
    EXPECT_NEAR(agent.RemainingDistance(), path, 0.3f);
    EXPECT_GT(agent.RemainingDistance(), 12.0f) << "longer than the straight line";
    // Dropping the path also drops the destination, and the remaining distance then reads exactly
    // zero.
    agent.ResetPath();
    EXPECT_FALSE(agent.HasDestination());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

// Destinations the agent cannot reach exactly: where it should end instead.
struct EndCase {
    std::string name;
    glm::vec3 destination;
    glm::vec3 expectedEnd;
    bool island;  // adds a 4 x 4 island north of the ground, z 14..18
};

class DestinationTest : public NavigationFixture, public ::testing::WithParamInterface<EndCase> {};

// SetDestination accepts a point the agent cannot reach and leads it to the nearest one it can,
// while HasPathTo still says no for that same point. Callers that need the exact point must ask
// HasPathTo.
TEST_P(DestinationTest, EndsAtTheNearestPointItCanReach) {
    const EndCase& c = GetParam();
    if (c.island) {
        // The island starts at z 14 while the agent is expected to end at z 9.3, on its own side
        // of the gap.
        AddArea("Island", {0, 0, 16}, {4, 4});
    }
    NavigationAgent& agent = AddAgent("Unit", {-5, 0, -5});
    ASSERT_TRUE(agent.SetDestination(c.destination));
    ASSERT_TRUE(RunUntilArrived(agent, 15.0f));
    EXPECT_LT(GroundDistance(Position(agent), c.expectedEnd), 0.3f)
        << "at " << Position(agent).x << ", " << Position(agent).z;
    EXPECT_FALSE(agent.HasPathTo(c.destination));
    Frames(60);
    EXPECT_LT(GroundDistance(Position(agent), c.expectedEnd), 0.3f) << "and stays there";
}

// The name of a case becomes part of the test's name, so it must be unique within the suite and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ends, DestinationTest,
    ::testing::Values(EndCase{"OffTheGround", {15, 0, -5}, {9.3f, 0, -5}, false},
                      EndCase{"InsideAnObstacle", {6, 0, 4.6f}, {6, 0, 3.5f}, false},
                      EndCase{"OnAnIsland", {0, 0, 16}, {0, 0, 9.3f}, true}),
    [](const auto& info) { return info.param.name; });

struct PathCase {
    std::string name;
    glm::vec3 point;
    bool reachable;
};

class HasPathTest : public NavigationFixture, public ::testing::WithParamInterface<PathCase> {};

// The island is added for every case, though one alone asks for it. BesideTheWall, at z 0.7, is
// just 0.2 from the wall's face and still counts as reachable; the wall's middle does not.
TEST_P(HasPathTest, APathMustReachThePointOnTheMesh) {
    AddArea("Island", {0, 0, 16}, {4, 4});
    NavigationAgent& agent = AddAgent("Unit", {0, 0, -5});
    EXPECT_EQ(agent.HasPathTo(GetParam().point), GetParam().reachable);
}

INSTANTIATE_TEST_SUITE_P(Points, HasPathTest,
                         ::testing::Values(PathCase{"RoundTheWall", {0, 0, 5}, true},
                                           PathCase{"BesideTheWall", {0, 0, 0.7f}, true},
                                           PathCase{"InsideTheWall", {0, 0, 0}, false},
                                           PathCase{"OffTheGround", {14, 0, 0}, false},
                                           PathCase{"OnAnIsland", {0, 0, 16}, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AgentTest, AnAgentOffTheMeshSaysSoAndStaysWhereItIs) {
    NavigationAgent& agent = AddAgent("Unit", {30, 0.5f, 30});
    Frame();
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, -5}));
    EXPECT_FALSE(agent.HasPathTo({0, 0, -5}));
    Frames(60);
    // Compared exactly, height included: an agent off the mesh must not be pulled towards it or
    // settled onto the ground.
    EXPECT_EQ(Position(agent), glm::vec3(30, 0.5f, 30));
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));

    agent.GetTransform().SetPosition({-5, 0, -5});
    // One frame is enough for the agent to notice its new place and join the mesh.
    Frame();
    EXPECT_TRUE(agent.IsOnMesh()) << "moved onto the mesh, it joins it";
}

TEST_F(AgentTest, AnAgentWhoseGroundGoesAwayStopsOffTheMesh) {
    NavigationAgent& agent = AddAgent("Unit", {-5, 0, -5});
    ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
    Frames(20);
    ASSERT_TRUE(agent.IsOnMesh());
    ground->SetActive(false);
    Frame();
    // Taken one frame after the ground goes, once the agent has had its chance to notice; from
    // then on it may not move at all.
    const glm::vec3 stopped = Position(agent);
    Frames(30);
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_EQ(Position(agent), stopped);
}

TEST_F(AgentTest, ADisabledAgentLeavesItsTransformAloneAndRejoinsWhereItIs) {
    NavigationAgent& agent = AddAgent("Unit", {-6, 0, -5});
    ASSERT_TRUE(agent.SetDestination({6, 0, -5}));
    Frames(30);
    agent.SetEnabled(false);
    // Taken right after disabling, with no frame between, so even one more step would fail the
    // exact comparison below.
    const glm::vec3 stopped = Position(agent);
    Frames(30);
    EXPECT_EQ(Position(agent), stopped);
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(agent.SetDestination({6, 0, -5}));

    // Respawn: moved while disabled, then enabled again.
    agent.GetTransform().SetPosition({5, 0, -7});
    agent.SetEnabled(true);
    // No frame has run since SetEnabled, so enabling itself puts the agent on the mesh at its
    // present position.
    EXPECT_TRUE(agent.IsOnMesh());
    EXPECT_FALSE(agent.HasDestination()) << "the old destination is gone";
    // An agent that had kept its old destination would have walked off within these frames.
    Frames(10);
    EXPECT_LT(GroundDistance(Position(agent), {5, 0, -7}), 1e-3f);
    ASSERT_TRUE(agent.SetDestination({-5, 0, -7}));
    ASSERT_TRUE(RunUntilArrived(agent, 10.0f));
    EXPECT_LT(GroundDistance(Position(agent), {-5, 0, -7}), 0.2f);
}

TEST_F(AgentTest, WarpPutsTheAgentOnAPointOfTheMeshWithoutADestination) {
    NavigationAgent& agent = AddAgent("Unit", {-6, 0, -5});
    ASSERT_TRUE(agent.SetDestination({6, 0, -5}));
    Frames(10);

    // The point lies 0.5 above the ground, but the warp uses it just to find a place on the mesh
    // and leaves the object's height at 0.
    EXPECT_TRUE(agent.Warp({5, 0.5f, -8}));
    EXPECT_LT(GroundDistance(Position(agent), {5, 0, -8}), 1e-3f);
    EXPECT_FLOAT_EQ(Position(agent).y, 0.0f) << "height is the object's own";
    EXPECT_FALSE(agent.HasDestination());
    Frames(30);
    EXPECT_LT(GroundDistance(Position(agent), {5, 0, -8}), 1e-3f) << "and stays there";

    // A warp to a point away from the mesh returns false and changes nothing: the agent keeps its
    // place and stays on the mesh.
    EXPECT_FALSE(agent.Warp({40, 0, 40}));
    EXPECT_LT(GroundDistance(Position(agent), {5, 0, -8}), 1e-3f);
    EXPECT_TRUE(agent.IsOnMesh());
}

TEST_F(AgentTest, MovingTheTransformMovesTheAgentAndItWalksOnFromThere) {
    NavigationAgent& agent = AddAgent("Unit", {-6, 0, -5});
    ASSERT_TRUE(agent.SetDestination({6, 0, -5}));
    Frames(30);
    // A push of 2 sideways, from about z -5 to z -7, while the agent is under way.
    const glm::vec3 pushed = Position(agent) + glm::vec3(0, 0, -2);
    agent.GetTransform().SetPosition(pushed);
    Frame();
    // The tolerance leaves room for the step the agent walks in this one frame.
    EXPECT_LT(GroundDistance(Position(agent), pushed), 0.2f) << "carries on from the new place";
    ASSERT_TRUE(RunUntilArrived(agent, 10.0f));
    EXPECT_LT(GroundDistance(Position(agent), {6, 0, -5}), 0.2f);
}

// With the goal at x 6 and a distance of 2, the agent should come to rest near x 4. The limits of
// 1.8 and 2.1 catch both overshooting and stopping early.
TEST_F(AgentTest, StopsItsStoppingDistanceShort) {
    NavigationAgent& agent =
        AddAgent("Unit", {-6, 0, -5}, [](NavigationAgent& a) { a.stoppingDistance = 2.0f; });
    ASSERT_TRUE(agent.SetDestination({6, 0, -5}));
    ASSERT_TRUE(RunUntilArrived(agent, 10.0f));
    const float left = GroundDistance(Position(agent), {6, 0, -5});
    EXPECT_GT(left, 1.8f) << "it brakes to stop there";
    EXPECT_LE(left, 2.1f);
    Frames(60);
    EXPECT_NEAR(GroundDistance(Position(agent), {6, 0, -5}), left, 0.01f) << "it stays stopped";
}

TEST_F(AgentTest, FollowsATargetThatMovesEveryFrame) {
    NavigationAgent& agent =
        AddAgent("Unit", {-6, 0, -8}, [](NavigationAgent& a) { a.stoppingDistance = 1.0f; });
    glm::vec3 target(-6, 0, -4);
    float farthest = 0.0f;
    for (int frame = 0; frame < 360; ++frame) {
        target.x = std::min(target.x + 2.0f * kDt, 8.0f);
        // Setting a destination every frame must not restart the walk, or the agent would never
        // get up to speed and would fall behind.
        agent.SetDestination(target);
        Frame(kDt);
        // The agent starts 4 away from the target, so the first frames, when it is still catching
        // up, are left out of the maximum.
        if (frame > 120) {
            farthest = std::max(farthest, GroundDistance(Position(agent), target));
        }
    }
    EXPECT_LT(farthest, 1.6f) << "keeps up once it has caught up";
    EXPECT_LT(GroundDistance(Position(agent), target), 1.1f);
}

TEST_F(AgentTest, AKinematicBodyOnTheObjectStaysWithTheAgent) {
    NavigationAgent& agent = AddAgent("Unit", {-6, 0, -5}, [](NavigationAgent& a) {
        auto& body = a.GetObject().AddComponent<PhysicsBody>();
        body.bodyType = BodyType::Kinematic;
        // Left alone, this velocity would carry the object along z while the agent walks along x.
        // The agent has to win, and the body must end with no velocity.
        body.SetVelocity({0, 0, 5});
        a.GetObject().AddComponent<SphereCollider>().radius = 0.5f;
    });
    ASSERT_TRUE(agent.SetDestination({6, 0, -5}));
    ASSERT_TRUE(RunUntilArrived(agent, 10.0f));
    Frames(30);
    EXPECT_LT(GroundDistance(Position(agent), {6, 0, -5}), 0.2f) << "nothing carried it away";
    EXPECT_EQ(agent.GetObject().GetComponent<PhysicsBody>()->Velocity(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace platform::testing_navigation
