/*
 * Sends two agents of different size at or past each other and checks that they keep apart and
 * still arrive. After each start the frames run until both are at their goals or 12 seconds pass,
 * while the smallest distance between them is recorded.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/navigation/navigation_fixture.h"

namespace platform::testing_navigation {
namespace {

// Two agents in the open south of the wall; B has no destination when `destinationB` is empty.
struct AvoidanceCase {
    std::string name;
    glm::vec3 startA;
    glm::vec3 destinationA;
    glm::vec3 startB;
    std::optional<glm::vec3> destinationB;
};

class AvoidanceTest : public NavigationFixture,
                      public ::testing::WithParamInterface<AvoidanceCase> {};

TEST_P(AvoidanceTest, AgentsNeverOverlapAndStillArrive) {
    const AvoidanceCase& c = GetParam();
    NavigationAgent& a = AddAgent("A", c.startA);
    // A larger radius than the default would hide in equal sizes, so B gets its own and the limit
    // below adds up both.
    NavigationAgent& b =
        AddAgent("B", c.startB, [](NavigationAgent& agent) { agent.radius = 0.6f; });
    ASSERT_TRUE(a.SetDestination(c.destinationA));
    if (c.destinationB) {
        ASSERT_TRUE(b.SetDestination(*c.destinationB));
    }
    constexpr float kTolerance = 0.1f;
    // Starts above any distance in the cases, the longest being 14, so the first sample replaces
    // it.
    float closest = 100.0f;
    bool done = RunUntil(
        12.0f,
        [&] {
            bool aThere = GroundDistance(Position(a), c.destinationA) < 0.3f;
            // Without a destination B counts as there from the start, and only A decides when the
            // run ends.
            bool bThere = !c.destinationB || GroundDistance(Position(b), *c.destinationB) < 0.3f;
            return aThere && bThere;
        },
        [&] { closest = std::min(closest, GroundDistance(Position(a), Position(b))); });
    EXPECT_TRUE(done);
    EXPECT_GE(closest, a.radius + b.radius - kTolerance);
}

// In HeadOn each starts on the other's goal; in Crossing both lines pass through (0, -6) halfway.
INSTANTIATE_TEST_SUITE_P(
    Encounters, AvoidanceTest,
    ::testing::Values(
        AvoidanceCase{"HeadOn", {-7, 0, -5}, {7, 0, -5}, {7, 0, -5}, glm::vec3(-7, 0, -5)},
        AvoidanceCase{"Crossing", {-6, 0, -9}, {6, 0, -3}, {-6, 0, -3}, glm::vec3(6, 0, -9)},
        AvoidanceCase{"OneStandingInTheWay", {-7, 0, -5}, {7, 0, -5}, {0, 0, -5}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace platform::testing_navigation
