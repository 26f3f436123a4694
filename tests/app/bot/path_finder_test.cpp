/*
 * Checks that paths round boxes keep their distance, use few waypoints and end where they should.
 * FindPath returns the waypoints after the start, with the target last, or nothing if there is no
 * way. KeepsClear is an independent check that walks each straight leg in small steps and measures
 * the distance to the boxes.
 */
#include "app/bot/path_finder.h"

#include <gtest/gtest.h>

namespace app::bot {
namespace {

constexpr float kClearance = 0.5f;

// Whether a straight walk between two points keeps `clearance` from every box.
bool KeepsClear(glm::vec2 a, glm::vec2 b, const std::vector<Box>& boxes, float clearance) {
    // Looks at 201 points including both ends, so on a leg of length 8 they are 0.04 apart.
    for (int i = 0; i <= 200; ++i) {
        const glm::vec2 p = glm::mix(a, b, i / 200.0f);
        for (const Box& box : boxes) {
            // The distance to the box's side on each axis, negative within its span. A point is
            // too near only if both are small: {0, 3} below a wall at {0, 4} with half size {3,
            // 0.25} gives {-3, 0.75}, which is clear at 0.45.
            const glm::vec2 d = glm::abs(p - box.centre) - box.half;
            if (d.x < clearance - 0.01f && d.y < clearance - 0.01f) {
                return false;
            }
        }
    }
    return true;
}

TEST(PathFinderTest, AWayAroundSolidThingsKeepsClearOfThemAndEndsAtTheTarget) {
    const struct {
        const char* name;
        std::vector<Box> boxes;
        // Counts the target but not the start, so 1 means a straight walk.
        size_t mostWaypoints;
    } cases[] = {
        {"nothing in the way", {{{5, 5}, {1, 1}}}, 1},
        {"a wall across the way", {{{0, 4}, {3, 0.25f}}}, 3},
        {"a long wall and a post", {{{0, 4}, {6, 0.25f}}, {{-3, 7}, {0.5f, 0.5f}}}, 4},
        {"a cup open away from the start",
         {{{0, 6}, {3, 0.25f}}, {{-3, 8}, {0.25f, 2}}, {{3, 8}, {0.25f, 2}}},
         4},
    };
    const glm::vec2 from(0, 0);
    const glm::vec2 to(0, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<glm::vec2> path = FindPath(from, to, c.boxes, kClearance);
        ASSERT_FALSE(path.empty());
        EXPECT_LE(path.size(), c.mostWaypoints) << "only the corners are kept";
        EXPECT_EQ(path.back(), to);
        glm::vec2 at = from;
        for (glm::vec2 waypoint : path) {
            // Checked at 0.45 rather than the 0.5 asked for, which leaves room for small
            // deviations in the path.
            EXPECT_TRUE(KeepsClear(at, waypoint, c.boxes, kClearance * 0.9f))
                << "(" << at.x << ", " << at.y << ") to (" << waypoint.x << ", " << waypoint.y
                << ")";
            at = waypoint;
        }
    }
}

TEST(PathFinderTest, ATargetInsideSomethingSolidIsApproachedAsNearAsItGoes) {
    const std::vector<Box> block = {{{0, 8}, {1, 1}}};
    const std::vector<glm::vec2> path = FindPath({0, 0}, {0, 8}, block, kClearance);
    ASSERT_FALSE(path.empty());
    // The block's half size 1, the clearance 0.5 and a slack of 0.8 allow the path to end up to
    // 2.3 from the target.
    EXPECT_LT(glm::distance(path.back(), glm::vec2(0, 8)), 1.0f + kClearance + 0.8f);
    EXPECT_TRUE(KeepsClear({0, 0}, path.back(), block, kClearance * 0.9f));
}

TEST(PathFinderTest, AnEnclosedTargetHasNoWay) {
    // The side walls reach from 5.75 to 10.25 and meet both cross walls, so no gap is left. The
    // target itself is free ground, and the answer is an empty path instead of a nearest approach.
    const std::vector<Box> walls = {{{0, 6}, {3, 0.25f}},
                                    {{0, 10}, {3, 0.25f}},
                                    {{-3, 8}, {0.25f, 2.25f}},
                                    {{3, 8}, {0.25f, 2.25f}}};
    EXPECT_TRUE(FindPath({0, 0}, {0, 8}, walls, kClearance).empty());
}

}  // namespace
}  // namespace app::bot
