/*
 * Checks every registered easing curve at its ends and outside the range 0 to 1, then compares
 * chosen points with hand-worked values, and last tests the symmetry within families of curves.
 * The symmetry test needs few expected numbers: it derives one curve's value from another's, so it
 * reaches points the table leaves out. The endpoint test reads the reflected enum, whereas the
 * other two use lists that have to be extended by hand for a new ease.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

constexpr float kTolerance = 1e-5f;

std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (const auto& [ease, name] : reflect::EnumEntries<Ease>::entries) {
        eases.push_back(ease);
    }
    return eases;
}

TEST(TweenEaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(reflect::EnumName(ease));
        // Exact comparison, unlike the tolerance used in the other tests: the ends have to be hit
        // without rounding error.
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f);
    }
}

struct EaseSample {
    Ease ease;
    float t;
    float expected;  // worked out by hand from the curve's definition
};

TEST(TweenEaseTest, MidwayValues) {
    // An Out value is 1 minus In at the mirrored time: OutQuad at 0.5 is 1 - 0.25 = 0.75. An InOut
    // value at 0.25 is half of In at 0.5: InOutBounce gives 0.234375 / 2 = 0.1171875.
    const EaseSample samples[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.2928932f},   // 1 - cos 45°
        {Ease::OutSine, 0.5f, 0.7071068f},  // sin 45°
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const EaseSample& sample : samples) {
        SCOPED_TRACE(testing::Message() << reflect::EnumName(sample.ease) << " at " << sample.t);
        EXPECT_NEAR(ApplyEase(sample.ease, sample.t), sample.expected, kTolerance);
    }
}

struct EaseFamily {
    Ease in;
    Ease out;
    Ease inOut;
    bool inOutIsHalves;  // InOut is In then Out, each squeezed into half the time
};

TEST(TweenEaseTest, InOutAndInOutOfAFamilyMirrorEachOther) {
    const EaseFamily families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    };
    for (const EaseFamily& family : families) {
        SCOPED_TRACE(reflect::EnumName(family.inOut));
        EXPECT_NEAR(ApplyEase(family.inOut, 0.5f), 0.5f, kTolerance);
        // Steps through 0.05, 0.15 and on to about 0.95, which leaves out the ends and the
        // midpoint; the midpoint is tested above.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            SCOPED_TRACE(t);
            EXPECT_NEAR(ApplyEase(family.in, t), 1.0f - ApplyEase(family.out, 1.0f - t),
                        kTolerance);
            EXPECT_NEAR(ApplyEase(family.inOut, t), 1.0f - ApplyEase(family.inOut, 1.0f - t),
                        kTolerance);
            // Beyond the first half 2 * t would pass 1 and be clamped; the mirror check above
            // already ties the second half to the first.
            if (family.inOutIsHalves && t < 0.5f) {
                EXPECT_NEAR(ApplyEase(family.inOut, t), ApplyEase(family.in, 2.0f * t) / 2.0f,
                            kTolerance);
            }
        }
    }
}

}  // namespace
}  // namespace platform
