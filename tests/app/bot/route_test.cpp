/*
 * Checks the heading that leads a walker past circular obstacles, as a single answer and by
 * following it. The tests ask for a heading from the origin to (10, 0). WalkAround then feeds
 * headings back into the position and reports arrival and closest approach, which a single heading
 * can't show.
 */
#include "app/bot/route.h"

#include <gtest/gtest.h>

namespace app::bot {
namespace {

// Walks along the heading in small steps; returns how close it came to the circle's centre and
// whether it arrived.
struct Walk {
    bool arrived = false;
    float closest = 1e9f;
};

Walk WalkAround(glm::vec2 from, glm::vec2 to, const Circle& circle) {
    Walk walk;
    glm::vec2 at = from;
    // The step limit ends a walk that circles forever; at full heading length 2000 steps of 0.05
    // cover 100 units, ten times the trip.
    for (int step = 0; step < 2000 && !walk.arrived; ++step) {
        at += Heading(at, to, {circle}) * 0.05f;
        walk.closest = std::min(walk.closest, glm::distance(at, circle.centre));
        // The 0.1 tolerance is wider than a 0.05 step, so a straight approach can't jump over the
        // target.
        walk.arrived = glm::distance(at, to) < 0.1f;
    }
    return walk;
}

TEST(RouteTest, AClearWayIsStraight) {
    const struct {
        const char* name;
        Circle circle;
    } cases[] = {
        {"beside the way", {{5, 3}, 1}},     {"behind the start", {{-3, 0}, 1}},
        {"beyond the target", {{13, 0}, 1}}, {"around the start", {{0, 0}, 2}},
        {"around the target", {{10, 0}, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 heading = Heading({0, 0}, {10, 0}, {c.circle});
        EXPECT_NEAR(heading.x, 1.0f, 1e-5f);
        EXPECT_NEAR(heading.y, 0.0f, 1e-5f);
    }
    // With no distance left there is no direction to normalise, so exactly zero is expected.
    EXPECT_EQ(Heading({2, 2}, {2, 2}, {}), glm::vec2(0.0f)) << "already there";
}

TEST(RouteTest, ACircleAcrossTheWayIsWalkedAroundOnTheNearerSide) {
    const struct {
        const char* name;
        Circle circle;
        float side;  // the sign of the heading's z while passing
    } cases[] = {
        {"just below the way", {{5, -0.5f}, 1.5f}, 1.0f},
        {"just above the way", {{5, 0.5f}, 1.5f}, -1.0f},
        {"dead ahead", {{5, 0}, 1.5f}, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 heading = Heading({0, 0}, {10, 0}, {c.circle});
        EXPECT_GT(heading.x, 0.0f);
        // A centre at -0.5 with radius 1.5 spans -2 to 1, so passing above is shorter and `side`
        // is positive. The dead-ahead tie is expected to go negative.
        EXPECT_GT(heading.y * c.side, 0.0f);
        const Walk walk = WalkAround({0, 0}, {10, 0}, c.circle);
        EXPECT_TRUE(walk.arrived);
        EXPECT_GT(walk.closest, c.circle.radius) << "never on the pad";
    }
}

TEST(RouteTest, TheNearestCircleOnTheWayIsAvoidedFirst) {
    // The farther circle is listed first, so list order doesn't match distance. The one at x = 3
    // spans -0.8 to 1.2, which makes below the shorter side.
    const std::vector<Circle> circles = {{{8, 0}, 1}, {{3, 0.2f}, 1}};
    const glm::vec2 heading = Heading({0, 0}, {10, 0}, circles);
    EXPECT_LT(heading.y, 0.0f) << "around the nearer circle, on its far side from its centre";
}

}  // namespace
}  // namespace app::bot
