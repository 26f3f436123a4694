/*
 * Checks how walking towards a point becomes presses, drags and lifts of one finger on an
 * on-screen stick. The fixture's Step calls WalkTo once, moves the clock and hands back that
 * frame's pointer events; the player moves just when a test sets its position. A walk needs two
 * frames to show a direction, one to press at the anchor and one to drag. The last test asks
 * FingerPoint directly, without a finger or a clock.
 */
#include "app/bot/steering.h"

#include <gtest/gtest.h>

namespace app::bot {
namespace {

using Type = platform::PointerEvent::Type;

// The first level's stick: 120 px, dynamic, trailing the finger beyond one radius.
class SteeringTest : public ::testing::Test {
protected:
    SteeringTest() {
        view.player.present = true;
        view.stick = {120.0f, true, 1.0f, 0.05f, kAnchor};
        steering.SetAnchor(kAnchor);
    }
    // One frame: walks towards `target` and returns the frame's pointer events.
    std::vector<platform::PointerEvent> Step(glm::vec2 target, float stop = 0.3f) {
        arrived = steering.WalkTo(view, target, stop, {});
        // Thirty steps make one second, which the test of a player without headway counts on.
        view.time += 1.0 / 30.0;
        return finger.TakeFrameEvents();
    }
    // Presses, then returns where the finger is held in the next frame.
    glm::vec2 HeldFor(glm::vec2 target) {
        // The stop distance of 0.05 is below the nearest target used, 0.1 away; a larger one could
        // count as arrival and lift the finger.
        Step(target, 0.05f);
        std::vector<platform::PointerEvent> events = Step(target, 0.05f);
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? glm::vec2(-1) : events.back().position;
    }

    static constexpr glm::vec2 kAnchor{270.0f, 288.0f};
    WorldView view;
    Finger finger;
    platform::Random random{7};
    // Members are built in declaration order, so the finger and the random source must stand above
    // the steering that is given them.
    Steering steering{finger, random};
    bool arrived = false;
};

TEST_F(SteeringTest, TheFirstFramePressesAtTheAnchorAndTheNextDragsTowardsTheTarget) {
    std::vector<platform::PointerEvent> press = Step({0, 10});
    ASSERT_EQ(press.size(), 1u);
    EXPECT_EQ(press[0].type, Type::Down);
    EXPECT_EQ(press[0].position, kAnchor);
    std::vector<platform::PointerEvent> drag = Step({0, 10});
    ASSERT_EQ(drag.size(), 1u);
    EXPECT_EQ(drag[0].type, Type::Move);
    EXPECT_EQ(drag[0].position, kAnchor + glm::vec2(0, 120)) << "world +z is screen up";
}

TEST_F(SteeringTest, TheFingerPointsTheWayAndEasesOffNearTheTarget) {
    const struct {
        const char* name;
        glm::vec2 target;
        glm::vec2 finger;
    } cases[] = {
        {"far to +x: a full radius right", {10, 0}, {390, 288}},
        {"far to -z: a full radius down", {0, -10}, {270, 168}},
        {"0.6 away: half a radius", {0.6f, 0}, {330, 288}},
        {"0.1 away: the slowest, still past the dead zone", {0, 0.1f}, {270, 324}},
    };
    // At 0.6 away the finger is 60 px out, half of 120. In proportion 0.1 would give 10 px, but
    // the expected offset is 36 px, or 0.3 of the radius, so the push has a floor.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lifts the finger left down by the row before, so that HeldFor starts with a new press;
        // the lift itself is then drained.
        steering.Stop();
        finger.TakeFrameEvents();
        const glm::vec2 held = HeldFor(c.target);
        EXPECT_NEAR(held.x, c.finger.x, 1e-3f);
        EXPECT_NEAR(held.y, c.finger.y, 1e-3f);
    }
}

TEST_F(SteeringTest, ArrivingLiftsTheFinger) {
    HeldFor({1, 0});
    // Now 0.1 from the target, inside the 0.2 stop distance passed below.
    view.player.position = {0.9f, 0};
    std::vector<platform::PointerEvent> events = Step({1, 0}, 0.2f);
    EXPECT_TRUE(arrived);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::Up);
}

TEST_F(SteeringTest, APlayerThatMakesNoHeadwayStepsSideways) {
    HeldFor({0, 10});
    glm::vec2 held(0.0f);
    for (int frame = 0; frame < 30; ++frame) {  // a second without moving
        std::vector<platform::PointerEvent> events = Step({0, 10});
        // A frame without events leaves the finger where it was, so the last known position is
        // kept.
        held = events.empty() ? held : events.back().position;
    }
    EXPECT_EQ(steering.StuckCount(), 1);
    // Either side is accepted, hence the absolute value; the full 120 px sideways with no height
    // left means the walk ahead was given up for now.
    EXPECT_NEAR(std::abs(held.x - kAnchor.x), 120.0f, 1e-3f) << "to one side";
    EXPECT_NEAR(held.y, kAnchor.y, 1e-3f);
}

TEST_F(SteeringTest, AFingerThatWouldLeaveTheScreenIsLiftedToPressAgain) {
    // A full push right from x = 500 would put the finger at 620, off the screen. The frame that
    // would drag there lifts instead, and the next one presses again.
    view.stick.centre = {500, 288};
    Step({10, 0});
    std::vector<platform::PointerEvent> events = Step({10, 0});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::Up);
    EXPECT_EQ(Step({10, 0})[0].type, Type::Down);
}

TEST(FingerPointTest, TheFingerStaysWhereTheStickReadsFullWithoutDraggingItsCentre) {
    const struct {
        const char* name;
        Stick stick;
        float distance;  // from the centre, px
    } cases[] = {
        {"fixed stick", {100.0f, false, 0.0f, 0.0f, {}}, 100.0f},
        {"dynamic, trailing past one radius", {100.0f, true, 1.0f, 0.0f, {}}, 100.0f},
        {"dynamic, trailing past half a radius", {100.0f, true, 0.5f, 0.1f, {}}, 50.0f},
        {"dynamic, trailing at once", {100.0f, true, 0.0f, 0.0f, {}}, 100.0f},
    };
    // A centre that trails past half a radius caps the finger at 50 px of 100. With trailing at
    // once no distance would keep the centre still, so the full radius is expected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 point = Steering::FingerPoint(c.stick, {0, 0}, {0, 1}, 1.0f);
        EXPECT_NEAR(point.y, c.distance, 1e-4f);
    }
}

}  // namespace
}  // namespace app::bot
