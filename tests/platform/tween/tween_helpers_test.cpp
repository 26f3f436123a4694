/*
 * Checks the tween helpers for moving, rotating, scaling, fading, filling, tinting, punching and
 * plain values by stepping a hand-driven clock and reading the animated object back. The helpers
 * take no scheduler argument: they use the current one, which is the fixture's Tweens member while
 * a fixture test runs. With tweens of one second, two quarter-second frames show the midpoint and
 * four show the end. The last test goes without the fixture because it needs a state where no
 * scheduler exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/math.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"
#include "tween_fixture.h"

namespace platform {
namespace {

using tween_testing::TweenFixture;
using tween_testing::Widget;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quaternion and its negation are the same rotation, so the absolute dot product is compared: it
// is 1 for equal rotations whichever sign comes out.
void ExpectSameRotation(const glm::quat& actual, const glm::vec3& expectedDegrees) {
    EXPECT_NEAR(std::abs(glm::dot(actual, QuatFromEuler(expectedDegrees))), 1.0f, 1e-5f);
}

// A root at x = 10 with two children at its origin.
class TweenHelpersTest : public TweenFixture {
protected:
    TweenHelpersTest() {
        root.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
        a = &root.AddChild(std::make_unique<SceneObject>("a")).GetTransform();
        b = &root.AddChild(std::make_unique<SceneObject>("b")).GetTransform();
    }

    SceneObject root{"root"};
    Transform* a = nullptr;
    Transform* b = nullptr;
};

TEST_F(TweenHelpersTest, MoveTravelsInTheWorldMoveLocalInTheParentsSpace) {
    // World x goes from 10 to 12, so it is 11 half way and ends as local 2 under the root at 10.
    // The other child's local z goes from 0 to 2.
    Tween::Move(*a, {12.0f, 0.0f, 0.0f}, 1.0f);
    Tween::MoveLocal(*b, {0.0f, 0.0f, 2.0f}, 1.0f);
    Frames(2);
    ExpectNear(a->Position(), {11.0f, 0.0f, 0.0f});
    ExpectNear(b->LocalPosition(), {0.0f, 0.0f, 1.0f});
    Frames(2);
    ExpectNear(a->LocalPosition(), {2.0f, 0.0f, 0.0f});
    ExpectNear(b->Position(), {10.0f, 0.0f, 2.0f});
}

TEST_F(TweenHelpersTest, ScaleAndRotateReachTheirTargets) {
    // The turned root puts both children at 90 degrees in the world. The world tween runs 90 to
    // 180: 135 half way, local 180 - 90 = 90 at the end. The local one runs 0 to 60: 30 half way,
    // world 90 + 60 = 150 at the end.
    root.GetTransform().SetLocalRotation(QuatFromEuler({0.0f, 90.0f, 0.0f}));
    Tween::Scale(*a, 3.0f, 1.0f);
    Tween::RotateEuler(*a, {0.0f, 180.0f, 0.0f}, 1.0f);  // world
    Tween::RotateLocalEuler(*b, {0.0f, 60.0f, 0.0f}, 1.0f);
    Frames(2);
    ExpectNear(a->LocalScale(), glm::vec3(2.0f));
    ExpectSameRotation(a->Rotation(), {0.0f, 135.0f, 0.0f});
    ExpectSameRotation(b->LocalRotation(), {0.0f, 30.0f, 0.0f});
    Frames(2);
    ExpectSameRotation(a->LocalRotation(), {0.0f, 90.0f, 0.0f});
    ExpectSameRotation(b->Rotation(), {0.0f, 150.0f, 0.0f});
}

TEST_F(TweenHelpersTest, FillFadeAndTintStayWithinRangeWhenTheEaseOvershoots) {
    Widget widget;
    widget.fill = 1.0f;
    widget.color = {0.0f, 1.0f, 0.0f, 1.0f};
    // These eases run past the end value before they settle, so without a clamp alpha would pass 1
    // and fill would drop below 0.
    Tween::Fade(widget, 1.0f, 1.0f).SetEase(Ease::OutBack);
    Tween::Fill(widget, 0.0f, 1.0f).SetEase(Ease::OutBack);
    Tween::Tint(widget, {1.0f, 0.0f, 0.5f, 1.0f}, 1.0f).SetEase(Ease::OutElastic);
    float highestAlpha = 0.0f;
    float lowestFill = 1.0f;
    for (int frame = 0; frame < 32; ++frame) {
        Frame(1.0f / 32.0f);
        highestAlpha = std::max(highestAlpha, widget.alpha);
        lowestFill = std::min(lowestFill, widget.fill);
        EXPECT_LE(widget.color.r, 1.0f);
        EXPECT_GE(widget.color.g, 0.0f);
    }
    EXPECT_EQ(highestAlpha, 1.0f);
    EXPECT_EQ(lowestFill, 0.0f);
    EXPECT_EQ(widget.alpha, 1.0f);
    EXPECT_EQ(widget.color, (Color{1.0f, 0.0f, 0.5f, 1.0f}));
}

TEST_F(TweenHelpersTest, HelpersTargetWhatTheyAnimate) {
    Widget widget;
    Tween::Fade(widget, 1.0f, 1.0f);
    Tween::Fill(widget, 1.0f, 1.0f);
    Tween::Move(*a, {0.0f, 1.0f, 0.0f}, 1.0f);
    Tween::Scale(*a, 2.0f, 1.0f);
    Tween::Value(0.0f, 1.0f, 1.0f, [](float) {});
    // The fade and the fill belong to the widget; the move and the scale belong to the scene
    // object that has the transform. The value tween has no target, so it is the one left.
    EXPECT_EQ(tweens.KillTarget(&widget), 2);
    EXPECT_EQ(tweens.KillTarget(&a->Object()), 2);
    EXPECT_EQ(tweens.Count(), 1u);
}

struct PunchCase {
    float elasticity;
    float lowest;  // of x, starting at 2 with a strength of 1
};

TEST_F(TweenHelpersTest, PunchScaleSwingsAroundTheStartAndReturnsToIt) {
    // Two swings over a second: the first peak (7/8 of the strength) comes at 1/8 s, the
    // first trough (5/8, times the elasticity) at 3/8 s.
    const PunchCase cases[] = {{1.0f, 1.375f}, {0.5f, 1.6875f}, {0.0f, 2.0f}};
    // The trough is 2 - 0.625 * elasticity: 1.375, then 1.6875, and 2 when nothing swings back.
    // The peak stays at 2 + 0.875. Frames of 1/32 s land exactly on both, at frames 4 and 12.
    for (const PunchCase& punchCase : cases) {
        SCOPED_TRACE(punchCase.elasticity);
        a->SetLocalScale(glm::vec3(2.0f));
        Tween::PunchScale(*a, {1.0f, 0.0f, 0.5f}, 1.0f, 2, punchCase.elasticity);
        float highest = 2.0f;
        float lowest = 2.0f;
        for (int frame = 0; frame < 32; ++frame) {
            Frame(1.0f / 32.0f);
            highest = std::max(highest, a->LocalScale().x);
            lowest = std::min(lowest, a->LocalScale().x);
            EXPECT_EQ(a->LocalScale().y, 2.0f);
        }
        EXPECT_NEAR(highest, 2.875f, 1e-4f);
        EXPECT_NEAR(lowest, punchCase.lowest, 1e-4f);
        EXPECT_EQ(a->LocalScale(), glm::vec3(2.0f));
        EXPECT_EQ(tweens.Count(), 0u);
    }
}

TEST_F(TweenHelpersTest, APunchKilledCompletingIsBackAtTheStart) {
    Tween punch = Tween::PunchScale(*a, glm::vec3(1.0f), 1.0f);
    Frame(0.025f);  // a quarter of the first of ten swings: the peak
    EXPECT_NE(a->LocalScale(), glm::vec3(1.0f));
    // A punch ends where it began, so completing it restores the scale exactly.
    punch.Kill(true);
    EXPECT_EQ(a->LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenHelpersTest, AValueTweenRewritesACounterOnEveryUpdate) {
    std::string text;
    int writes = 0;
    Tween::Value(0.0f, 100.0f, 1.0f, [&](float value) {
        text = std::to_string(static_cast<int>(value + 0.5f)) + " coins";
        ++writes;
    });
    Frames(2);
    EXPECT_EQ(text, "50 coins");
    Frames(2);
    EXPECT_EQ(text, "100 coins");
    // One write for each of the four frames; creating the tween writes nothing.
    EXPECT_EQ(writes, 4);
}

TEST(TweenWithoutSchedulerTest, HelpersRaiseWhenNoSchedulerExists) {
    ASSERT_EQ(Tweens::Current(), nullptr);
    EXPECT_THROW(Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}), std::logic_error);
}

}  // namespace
}  // namespace platform
