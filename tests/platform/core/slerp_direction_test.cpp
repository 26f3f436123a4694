#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math.h"

namespace {

struct TurnCase {
    const char* name;
    glm::vec3 from;
    glm::vec3 to;
    float share;
    glm::vec3 expected;
};

// Agents turn their flat forward with this: a share of the angle a frame, never beyond the
// goal, and round the up axis when facing the opposite way.
TEST(SlerpDirectionTest, TurnsTheShareOfTheAngleWithinTheGoal) {
    const float h = std::sqrt(0.5f);
    const TurnCase cases[] = {
        {"half of a right angle", {0, 0, 1}, {1, 0, 0}, 0.5f, {h, 0, h}},
        {"none", {0, 0, 1}, {1, 0, 0}, 0.0f, {0, 0, 1}},
        {"all", {0, 0, 1}, {1, 0, 0}, 1.0f, {1, 0, 0}},
        {"a share above one stops at the goal", {0, 0, 1}, {1, 0, 0}, 3.0f, {1, 0, 0}},
        {"a negative share stays", {0, 0, 1}, {1, 0, 0}, -1.0f, {0, 0, 1}},
        {"the same direction", {0, 0, 1}, {0, 0, 1}, 0.5f, {0, 0, 1}},
        {"opposite turns round the up axis", {0, 0, 1}, {0, 0, -1}, 0.5f, {-1, 0, 0}},
    };
    for (const TurnCase& c : cases) {
        const glm::vec3 turned = platform::SlerpDirection(c.from, c.to, c.share);
        EXPECT_NEAR(turned.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(turned.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(turned.z, c.expected.z, 1e-3f) << c.name;
        EXPECT_NEAR(glm::length(turned), 1.0f, 1e-3f) << c.name;
    }
}

}  // namespace
