// The Euler angles flights turn towards: converted once per rotation, always what the
// conversion gives.
#include "arcade_mechanic/transfer/euler_angles_memo.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/math.h"

namespace arcade_tests {
namespace {

using Modules::ArcadeIdleMechanic::EulerAnglesMemo;

// Compares a memo of Euler angles with the plain conversion and counts how often it really
// converts. Equality is exact, with no tolerance, because a remembered answer has to be the very
// result the conversion gave. The table holds awkward inputs: pitches at or near 90 degrees, a
// quaternion that is not unit length, a negated one, and negative zeros, which compare equal to
// zero though their bits differ. A second pass asks again for rotations already seen. The other
// tests cover one rotation asked many times and thousands of different ones.
TEST(EulerAnglesMemoTest, GivesWhatTheConversionGivesForEveryRotation) {
    struct Case {
        const char* name;
        glm::quat rotation;
    };
    const Case cases[] = {
        {"identity", glm::quat(1, 0, 0, 0)},
        {"a quarter turn about y", platform::QuatFromEuler({0, 90, 0})},
        {"pitched almost straight down", platform::QuatFromEuler({89.99f, 20, 0})},
        {"pitched straight up", platform::QuatFromEuler({-90, 0, 30})},
        {"the same turn written negated", -platform::QuatFromEuler({10, 20, 30})},
        {"not normalised", glm::quat(2, 0, 0.5f, 0)},
        {"negative zero", glm::quat(1, -0.0f, 0, -0.0f)},
    };
    EulerAnglesMemo memo;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const glm::vec3 expected = platform::EulerFromQuat(c.rotation);
            const glm::vec3 angles = memo.Of(c.rotation);
            EXPECT_EQ(angles.x, expected.x);
            EXPECT_EQ(angles.y, expected.y);
            EXPECT_EQ(angles.z, expected.z);
        }
    }
}

TEST(EulerAnglesMemoTest, ARotationAskedAgainIsNotConvertedAgain) {
    EulerAnglesMemo memo;
    const glm::quat holder = platform::QuatFromEuler({0, 35, 0});
    for (int unit = 0; unit < 1000; ++unit) {
        memo.Of(holder);
    }
    EXPECT_EQ(memo.Conversions(), 1u);
    memo.Of(platform::QuatFromEuler({0, 36, 0}));
    memo.Of(holder);
    // Two conversions if both rotations are kept, three if the new one pushed the first out;
    // either is allowed.
    EXPECT_LE(memo.Conversions(), 3u);
}

TEST(EulerAnglesMemoTest, ManyRotationsAtOnceAreEachRight) {
    std::vector<glm::quat> rotations;
    for (int i = 0; i < 2000; ++i) {
        // Pitch runs from -85 to 84 and yaw up to about 740 degrees, which gives 2000 different
        // rotations.
        rotations.push_back(platform::QuatFromEuler(
            {static_cast<float>(i % 170) - 85.0f, static_cast<float>(i) * 0.37f, 0.0f}));
    }
    EulerAnglesMemo memo;
    for (int pass = 0; pass < 3; ++pass) {
        for (const glm::quat& rotation : rotations) {
            const glm::vec3 expected = platform::EulerFromQuat(rotation);
            const glm::vec3 angles = memo.Of(rotation);
            // Stops at the first mismatch, so one wrong entry does not print thousands of
            // failures.
            ASSERT_EQ(angles, expected) << "pass " << pass;
        }
    }
    // At worst each ask converts once, 6000 in all. Forgetting costs only time here, while a wrong
    // answer fails above.
    EXPECT_LE(memo.Conversions(), 3u * rotations.size());
}

}  // namespace
}  // namespace arcade_tests
