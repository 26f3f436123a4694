/*
 * Checks what an Animator shows while it blends from one state to another. Most tests write two
 * clips and a controller with a single triggered transition, spawn a rig on it, set the trigger
 * and then compare the rig after a known number of frames. The frame that takes the transition
 * shows the blend at its start, so blend time is counted from the frame after it. Clips that hold
 * a constant value make the expected mix easy to work out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/animator_fixture.h"

namespace platform::testing_animation {
namespace {

// A track that holds `property` of the object at `path` at `value` (a JSON list of numbers).
std::string Held(const std::string& path, const std::string& property, const std::string& value) {
    // One key at time 0 is enough, because a track holds its last key from there on.
    return R"({"path": ")" + path + R"(", "property": ")" + property +
           R"(", "keys": [{"time": 0, "value": )" + value + "}]}";
}

std::string Tracks(const std::string& tracks) {
    return R"("duration": 1, "loop": true, "tracks": [)" + tracks + "]";
}

// 1 when two rotations are the same, less the further apart they are.
float Alike(const glm::quat& a, const glm::quat& b) {
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    // Rotations a quarter turn apart give cos 45° = 0.71.
    return std::abs(glm::dot(a, b));
}

class AnimatorBlendTest : public AnimatorTest {
protected:
    // Writes the clips <name>_from and <name>_to and the controller <name>: the states From and
    // To, and From → To on the trigger "go", blending over `duration` seconds. Returns the
    // controller's address.
    std::string WriteBlend(const std::string& name, const std::string& fromClip,
                           const std::string& toClip, float duration) {
        // The clips and the controller carry `name` in their file names, so one test can write
        // several blends into the same directory without overwriting any.
        WriteClip(name + "_from", fromClip);
        WriteClip(name + "_to", toClip);
        WriteController(R"("states": [{"name": "From", "clip": "clips/)" + name +
                            R"(_from"}, {"name": "To", "clip": "clips/)" + name + R"(_to"}],
            "parameters": [{"name": "go", "type": "Trigger"}],
            "transitions": [{"from": "From", "to": "To", "conditions": [{"parameter": "go"}],
                             "duration": )" +
                            std::to_string(duration) + "}]",
                        name);
        return "controllers/" + name;
    }

    // Sets "go" and plays the frame that takes the transition: the blend begins there.
    void Go(Animator& animator) {
        // The starting state still plays these 0.25 s, but the blend stays at 0. With a duration
        // of 1, two more frames of 0.25 s therefore reach exactly the middle.
        animator.SetTrigger("go");
        Frame(0.25f);
    }
};

TEST_F(AnimatorBlendTest, HalfwayThroughABlendEachPropertyIsHalfwayBetweenTheTwoPoses) {
    auto yaw = [](float degrees) {
        return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    };
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        // Runs after the rig is spawned and played. The lambdas look up Child() and RigProbe()
        // when called, so they read the rig of their own case although the table is built before
        // any rig exists.
        std::function<void()> expect;
    };
    const Case cases[] = {
        {"position", Held("Child", "position", "[0, 0, 0]"),
         Held("Child", "position", "[2, 4, -6]"),
         [&] {
             ExpectVec(Child().GetTransform().LocalPosition(), {1, 2, -3});
         }},
        {"scale", Held("Child", "scale", "[1, 1, 1]"), Held("Child", "scale", "[3, 1, 0.5]"),
         [&] {
             ExpectVec(Child().GetTransform().LocalScale(), {2, 1, 0.75f});
         }},
        {"a quarter turn about y", Held("Child", "rotation", "[0, 0, 0]"),
         Held("Child", "rotation", "[0, 90, 0]"),
         [&] { EXPECT_NEAR(Alike(Child().GetTransform().LocalRotation(), yaw(45)), 1, 1e-6f); }},
        {"across the back, the short way", Held("Child", "rotation", "[0, 170, 0]"),
         Held("Child", "rotation", "[0, -170, 0]"),
         [&] { EXPECT_NEAR(Alike(Child().GetTransform().LocalRotation(), yaw(180)), 1, 1e-6f); }},
        // Mixing the Euler numbers would give [45, 0, 45]; halfway along the arc is 70.53
        // degrees about the diagonal between x and z.
        {"about x to about z", Held("Child", "rotation", "[90, 0, 0]"),
         Held("Child", "rotation", "[0, 0, 90]"),
         [&] {
             // The sum of the two quarter-turn quaternions has w = 1.414 and x = z = 0.707.
             // Normalized, w is 0.8165, and twice its arc cosine is 70.53 degrees.
             const glm::quat arc =
                 glm::angleAxis(glm::radians(70.528779f), glm::normalize(glm::vec3(1, 0, 1)));
             EXPECT_NEAR(Alike(Child().GetTransform().LocalRotation(), arc), 1, 1e-6f);
         }},
        {"colour", Held("", "colour", "[1, 0, 0]"), Held("", "colour", "[0, 0, 1, 0.5]"),
         [&] {
             // The starting colour lists three numbers and so counts as opaque. Its alpha of 1
             // mixed with 0.5 gives 0.75.
             const Color color = RigProbe().color;
             EXPECT_NEAR(color.r, 0.5f, 1e-5f);
             EXPECT_NEAR(color.g, 0.0f, 1e-5f);
             EXPECT_NEAR(color.b, 0.5f, 1e-5f);
             EXPECT_NEAR(color.a, 0.75f, 1e-5f);
         }},
        {"alpha", Held("Child", "alpha", "[1]"), Held("Child", "alpha", "[0]"),
         [&] { EXPECT_NEAR(ChildProbe().alpha, 0.5f, 1e-5f); }},
        {"fill", Held(".", "fill", "[0]"), Held(".", "fill", "[0.8]"),
         [&] { EXPECT_NEAR(RigProbe().fill, 0.4f, 1e-5f); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "half" + std::to_string(index++);
        // Each case gets its own controller and a new rig, so no pose or pending blend carries
        // over from the case before.
        Animator& animator = Spawn("", WriteBlend(name, Tracks(c.from), Tracks(c.to), 1));
        Go(animator);
        Frames(2, 0.25f);
        EXPECT_TRUE(animator.IsInTransition());
        c.expect();
    }
}

TEST_F(AnimatorBlendTest, TheActiveFlagSwitchesAtTheMidpoint) {
    Animator& animator = Spawn("", WriteBlend("flag", Tracks(Held("Child", "active", "[1]")),
                                              Tracks(Held("Child", "active", "[0]")), 1));
    Go(animator);
    // The fourth value is already false: exactly at the midpoint the new state's flag applies.
    // Steps of 0.125 add up without rounding, so that frame lands on 0.5 itself.
    const bool expected[] = {true, true, true, false, false};  // at 1/8, 2/8, 3/8, 4/8, 5/8
    for (bool active : expected) {
        Frame(0.125f);
        EXPECT_EQ(Child().ActiveSelf(), active);
    }
}

TEST_F(AnimatorBlendTest, APropertyOnlyOneStateAnimatesBlendsFromOrTowardsItsValueAtTheStart) {
    // From walks the child along x and leaves its scale alone; To scales it and leaves it where
    // it stands.
    const std::string walk = R"("duration": 1, "tracks": [{"path": "Child", "property":
        "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 0, 0]}]}])";
    Animator& animator =
        Spawn("", WriteBlend("partial", walk, Tracks(Held("Child", "scale", "[3, 3, 3]")), 1));
    // The frame that starts the blend also moves the walk to 0.25 s, which is x = 4 * 0.25 = 1.
    // That pose is what To keeps for the position it has no track for.
    Go(animator);
    ExpectVec(Child().GetTransform().LocalPosition(), {1, 0, 0});
    Frames(2, 0.25f);
    // From, playing on beneath, is at [3, 0, 0]; To keeps the [1, 0, 0] of the start.
    ExpectVec(Child().GetTransform().LocalPosition(), {2, 0, 0});
    ExpectVec(Child().GetTransform().LocalScale(), glm::vec3(2));
    // Blend time is now 1.5 s, past the duration of 1. The child ends at the [1, 0, 0] held from
    // the start of the blend, neither at the walk's end of [4, 0, 0] nor at its place in the
    // template.
    Frames(4, 0.25f);
    EXPECT_FALSE(animator.IsInTransition());
    ExpectVec(Child().GetTransform().LocalPosition(), {1, 0, 0});
    ExpectVec(Child().GetTransform().LocalScale(), glm::vec3(3));
}

TEST_F(AnimatorBlendTest, OnlyTheNewStateFiresEventsDuringAndAfterTheBlend) {
    const std::string steps = R"("duration": 0.25, "loop": true,
        "events": [{"time": 0.125, "function": "step"}])";
    const std::string attack = R"("duration": 0.5, "events": [{"time": 0, "function": "start"},
        {"time": 0.1, "function": "shot"}, {"time": 0.5, "function": "end"}])";
    Animator& animator = Spawn("", WriteBlend("events", steps, attack, 0.3f));
    // A whole lap of the looping steps, so the event at 0.125 s fires once. This shows that the
    // old state does fire events before the transition.
    Frame(0.25f);
    EXPECT_EQ(RigProbe().events, Strings{"step"});
    animator.SetTrigger("go");
    Frame(0.25f);
    // Drops whatever was heard up to and including the transition frame. The new state's event at
    // time 0 is still expected below, so it fires in the first frame after the transition.
    RigProbe().events.clear();
    // One second in all, which covers the blend and the whole 0.5 s attack. Another "step" in the
    // list would mean the old state fired beneath the blend, and a second "end" that the finished
    // clip fired again.
    Frames(16, 0.0625f);  // the old steps loop on beneath the blend for 0.3 s
    EXPECT_EQ(RigProbe().events, (Strings{"start", "shot", "end"}));
}

TEST_F(AnimatorBlendTest, ATransitionDuringABlendStartsFromTheBlendedPoseWithoutAJump) {
    WriteClip("a", Tracks(Held("Child", "position", "[0, 0, 0]")));
    WriteClip("b", Tracks(Held("Child", "position", "[10, 0, 0]")));
    WriteClip("c", Tracks(Held("Child", "position", "[0, 10, 0]")));
    WriteController(R"(
        "states": [{"name": "A", "clip": "clips/a"}, {"name": "B", "clip": "clips/b"},
                   {"name": "C", "clip": "clips/c"}],
        "parameters": [{"name": "go", "type": "Trigger"}, {"name": "next", "type": "Trigger"}],
        "transitions": [
          {"from": "A", "to": "B", "conditions": [{"parameter": "go"}], "duration": 1},
          {"from": "B", "to": "C", "conditions": [{"parameter": "next"}], "duration": 1}])");
    Animator& animator = Spawn();
    animator.SetTrigger("go");
    const float dt = 0.05f;
    // The first step is measured from here, so the rig must already stand in A's pose of [0, 0,
    // 0]. From the template's [5, 5, 5] that step would be about 8.7 units, far over the limit
    // below.
    glm::vec3 last = Child().GetTransform().LocalPosition();
    glm::vec3 frozen(0.0f);
    float biggestStep = 0.0f;
    for (int frame = 0; frame <= 60; ++frame) {
        // Frame 0 takes the first transition, so by frame 10 the blend has run 10 * 0.05 = 0.5 s
        // and the child is at x = 5. The second transition is taken in that same frame and keeps
        // this pose as its start.
        if (frame == 10) {
            animator.SetTrigger("next");  // halfway from A to B
        }
        Frame(dt);
        const glm::vec3 position = Child().GetTransform().LocalPosition();
        biggestStep = std::max(biggestStep, glm::length(position - last));
        last = position;
        if (frame == 10) {
            frozen = position;
            // The state being blended to counts as the current one from the frame that takes the
            // transition.
            EXPECT_EQ(animator.CurrentStateName(), "C");
        }
        if (frame == 20) {
            // Ten frames later the second blend is halfway from the kept pose to C: [2.5, 5, 0].
            // B's clip no longer has a part in it.
            ExpectVec(position, glm::mix(frozen, glm::vec3(0, 10, 0), 0.5f));
        }
    }
    ExpectVec(frozen, {5, 0, 0});
    // The blends move the child 10 and 11.2 units a second: at most 0.56 a frame.
    EXPECT_LT(biggestStep, 0.6f);
    ExpectVec(last, {0, 10, 0});
    EXPECT_FALSE(animator.IsInTransition());
}

TEST_F(AnimatorBlendTest, ADurationOfZeroCutsAndSoDoesPlayDuringABlend) {
    const std::string from = Tracks(Held("Child", "position", "[0, 0, 0]"));
    const std::string to = Tracks(Held("Child", "position", "[4, 0, 0]"));
    Animator& cut = Spawn("", WriteBlend("cut", from, to, 0));
    // With no duration the frame that takes the transition already shows the new pose in full,
    // with no blend left to play.
    Go(cut);
    EXPECT_EQ(cut.CurrentStateName(), "To");
    EXPECT_FALSE(cut.IsInTransition());
    ExpectVec(Child().GetTransform().LocalPosition(), {4, 0, 0});

    // Spawning again points Child() at this second rig, so the checks below no longer concern
    // `cut`.
    Animator& blended = Spawn("", WriteBlend("played", from, to, 1));
    Go(blended);
    Frame(0.25f);
    EXPECT_TRUE(blended.IsInTransition());
    // No frame is played between this call and the checks: Play() drops the blend and applies the
    // pose of From at once.
    blended.Play("From");
    EXPECT_FALSE(blended.IsInTransition());
    ExpectVec(Child().GetTransform().LocalPosition(), {0, 0, 0});
}

}  // namespace
}  // namespace platform::testing_animation
