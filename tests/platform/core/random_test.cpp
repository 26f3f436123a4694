/*
 * Draws from generators with fixed and default seeds and checks that the results are repeatable
 * and keep to their bounds.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace platform {
namespace {

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    // c differs from a by one seed step, so a generator that ignored its seed would fail the last
    // check.
    Random a(42), b(42), c(43);
    std::vector<int> first, second, third;
    for (int i = 0; i < 20; ++i) {
        first.push_back(a.Range(0, 1000));
        second.push_back(b.Range(0, 1000));
        third.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random random;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int n = random.Range(3, 7);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7) << "the upper bound of an integer range is excluded";
        seen.insert(n);
        float f = random.Range(-2.0f, 5.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 5.0f);
        EXPECT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-5f);
        EXPECT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-4f);
    }
    // With the bounds checked above, a size of four means that 3, 4, 5 and 6 were all drawn.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(random.Range(1.5f, 1.0f), 1.5f);
}

}  // namespace
}  // namespace platform
