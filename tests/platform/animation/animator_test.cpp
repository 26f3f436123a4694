/*
 * Checks how an animator turns JSON clips and controllers into motion. A test writes its data to
 * the asset folder first, then spawns the rig, because the animator takes its clips and states
 * from those files. It then jumps with Play or steps the clock with Frame and Frames, and reads
 * the results from the rig's and child's transforms, the probe components and the state queries.
 * Tests of bad data also hold a LogCapture from before the spawn, so that errors raised while
 * spawning are counted along with those from later frames.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator_fixture.h"
#include "platform/assets/assets.h"
#include "platform/core/math.h"
#include "platform/log/log.h"

namespace platform::testing_animation {
namespace {

// No frame is stepped here: Play alone must put the pose on the child. Each case therefore reads
// the transform straight after the jump.
TEST_F(AnimatorTest, TracksDriveTheTransformAndActiveFlagOfAChild) {
    WriteOneState(R"("duration": 1, "tracks": [
        {"path": "Child", "property": "position",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 4, 0]}]},
        {"path": "Child", "property": "scale",
         "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]},
        {"path": "Child", "property": "rotation",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
        {"path": "Child", "property": "active",
         "keys": [{"time": 0, "value": [1]}, {"time": 0.5, "value": [0]}]}])");
    Animator& animator = Spawn();
    struct Case {
        float time;
        glm::vec3 position;
        float scale;
        float yaw;
        bool active;
    };
    // The clip lasts 1 s, so the normalised time equals seconds. At 0.25 the position is a quarter
    // of (2, 4, 0), which is (0.5, 1, 0), the scale is 1 + 2 * 0.25 = 1.5 and the yaw is 90 * 0.25
    // = 22.5. The active flag is still on at 0.25 and goes off exactly at its 0.5 key.
    const Case cases[] = {
        {0.0f, {0, 0, 0}, 1.0f, 0.0f, true},   {0.25f, {0.5f, 1, 0}, 1.5f, 22.5f, true},
        {0.5f, {1, 2, 0}, 2.0f, 45.0f, false}, {1.0f, {2, 4, 0}, 3.0f, 90.0f, false},
        {3.0f, {2, 4, 0}, 3.0f, 90.0f, false},  // a clip that does not loop holds its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        animator.Play("A", 0, c.time);
        const Transform& transform = Child().GetTransform();
        ExpectVec(transform.LocalPosition(), c.position);
        ExpectVec(transform.LocalScale(), glm::vec3(c.scale));
        // The yaw has gone from degrees to a quaternion and back, so it gets a wider tolerance
        // than values that are only interpolated.
        EXPECT_NEAR(EulerFromQuat(transform.LocalRotation()).y, c.yaw, 1e-3f);
        EXPECT_EQ(Child().ActiveSelf(), c.active);
    }
}

// The empty path and "." both name the rig itself, while "Child" names the object below it. The
// values are read halfway, so a key that was ignored or sent to the wrong object shows up as a
// wrong number.
TEST_F(AnimatorTest, ColourAlphaAndFillReachTheComponentsThatTakeThem) {
    WriteOneState(R"("duration": 1, "tracks": [
        {"path": "", "property": "colour",
         "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 1, "value": [0, 0, 1, 0.5]}]},
        {"path": "Child", "property": "alpha",
         "keys": [{"time": 0, "value": [1]}, {"time": 1, "value": [0]}]},
        {"path": ".", "property": "fill",
         "keys": [{"time": 0, "value": [0]}, {"time": 1, "value": [0.8]}]}])");
    Animator& animator = Spawn();
    animator.Play("A", 0, 0.5f);
    const Color color = RigProbe().color;
    EXPECT_NEAR(color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(color.b, 0.5f, 1e-5f);
    // The first key gives no alpha and counts as 1, the second gives 0.5, so halfway between them
    // is 0.75.
    EXPECT_NEAR(color.a, 0.75f, 1e-5f) << "three numbers mean an opaque colour";
    EXPECT_NEAR(ChildProbe().alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(RigProbe().fill, 0.4f, 1e-5f);
    EXPECT_NEAR(ChildProbe().fill, 0.0f, 1e-5f) << "the fill track names the rig itself";
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingInTimeOrderAcrossLoops) {
    // Listed out of order; 0 s is also the moment each new lap begins.
    WriteOneState(R"("duration": 1, "loop": true, "events": [
        {"time": 0.875, "function": "c"}, {"time": 0.25, "function": "b"},
        {"time": 0.125, "function": "a"}, {"time": 0, "function": "lap"}])");
    Spawn();
    // Frames of 0.3125 s are exact in binary, so the boundaries do not drift. The fourth frame
    // runs from 0.9375 to 1.25: it passes "lap" at 1.0 and "a" at 1.125, and lands exactly on "b"
    // at 1.25. The end of a step therefore belongs to that step, and the next one must not fire
    // the same event again.
    const Strings expected[] = {
        {"lap", "a", "b"},  // 0 .. 0.3125, the start included
        {},                 // .. 0.625
        {"c"},              // .. 0.9375
        {"lap", "a", "b"},  // .. 1.25, across the wrap
    };
    for (const Strings& frame : expected) {
        // Cleared before the step, so each comparison sees the events of one frame only.
        RigProbe().events.clear();
        Frame(0.3125f);
        EXPECT_EQ(RigProbe().events, frame);
    }
    EXPECT_TRUE(ChildProbe().events.empty()) << "only the animated object's components hear events";
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeAppliesThePoseAndSkipsEarlierEvents) {
    WriteOneState(R"("duration": 1, "tracks": [{"path": "Child", "property": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 0, 0]}]}],
        "events": [{"time": 0.25, "function": "early"}, {"time": 0.75, "function": "late"},
                   {"time": 1, "function": "end"}])");
    Animator& animator = Spawn();
    // Selects the state by hash, where the second half of the test selects it by name. Both forms
    // must reach the same state.
    animator.Play(Animator::StringToHash("A"), 0, 0.5f);
    ExpectVec(Child().GetTransform().LocalPosition(), {2, 0, 0});
    EXPECT_EQ(animator.CurrentStateName(), "A");
    EXPECT_EQ(animator.CurrentStateHash(), Animator::StringToHash("A"));
    Frames(3, 0.25f);
    // The three frames go from 0.5 to 0.75, 1.0 and 1.25. "early" at 0.25 lies before the start
    // and stays silent, while "late" and "end" are each landed on exactly once.
    EXPECT_EQ(RigProbe().events, (Strings{"late", "end"}));
    EXPECT_NEAR(animator.NormalizedTime(), 1.25f, 1e-5f) << "time counts on past the end";
    ExpectVec(Child().GetTransform().LocalPosition(), {4, 0, 0});

    RigProbe().events.clear();
    // Starts exactly on the "end" event. Two frames follow, so the test would notice the event
    // both if it were skipped as already past and if it were repeated by the second frame.
    animator.Play("A", 0, 1.0f);
    ExpectVec(Child().GetTransform().LocalPosition(), {4, 0, 0});
    Frames(2);
    EXPECT_EQ(RigProbe().events, Strings{"end"}) << "an event at the start time fires once";
}

// One controller covers float, bool, trigger and exit time conditions. A condition without a mode
// passes when its bool or trigger is set, as the "open" and "jump" transitions show.
TEST_F(AnimatorTest, TransitionsFollowParametersTriggersAndExitTimes) {
    // At 0.25 s the clip is two of the 0.125 s frames used below, so a transition with exitTime 1
    // is due after two frames.
    WriteClip("short", R"("duration": 0.25)");
    WriteController(R"(
        "states": [{"name": "Idle", "clip": "clips/short"}, {"name": "Run", "clip": "clips/short"},
                   {"name": "Open", "clip": "clips/short"}, {"name": "Jump", "clip": "clips/short"},
                   {"name": "Hit", "clip": "clips/short"}],
        "defaultState": "Idle",
        "parameters": [{"name": "speed", "type": "Float", "defaultFloat": 0.25},
                       {"name": "open", "type": "Bool"},
                       {"name": "jump", "type": "Trigger"}, {"name": "hit", "type": "Trigger"}],
        "transitions": [
          {"from": "Idle", "to": "Run",
           "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.5}]},
          {"from": "Run", "to": "Idle",
           "conditions": [{"parameter": "speed", "mode": "Less", "threshold": 0.5}]},
          {"from": "Idle", "to": "Open", "conditions": [{"parameter": "open"}]},
          {"from": "Open", "to": "Idle", "conditions": [{"parameter": "open", "mode": "False"}]},
          {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "jump"}]},
          {"from": "Jump", "to": "Idle", "exitTime": 1},
          {"from": "*", "to": "Hit", "conditions": [{"parameter": "hit"}]},
          {"from": "Hit", "to": "Idle", "exitTime": 1}])");
    Animator& animator = Spawn();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.25f);
    EXPECT_FALSE(animator.GetBool("open"));
    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        int frames;
        const char* state;
    };
    auto none = [](Animator&) {};
    // The steps form one continuous run: each starts in the state and with the parameters the step
    // before it left. Reordering or removing one changes what the later ones test.
    const Step steps[] = {
        {"float above", [](Animator& a) { a.SetFloat("speed", 1); }, 1, "Run"},
        {"float below", [](Animator& a) { a.SetFloat("speed", 0); }, 1, "Idle"},
        {"bool set", [](Animator& a) { a.SetBool("open", true); }, 1, "Open"},
        {"bool cleared", [](Animator& a) { a.SetBool("open", false); }, 1, "Idle"},
        {"trigger reset",
         [](Animator& a) {
             // Set and reset before any frame runs, so the transition never sees the trigger and
             // the state stays Idle.
             a.SetTrigger("jump");
             a.ResetTrigger("jump");
         },
         1, "Idle"},
        {"trigger", [](Animator& a) { a.SetTrigger("jump"); }, 1, "Jump"},
        {"exit time", none, 2, "Idle"},
        {"trigger consumed", none, 3, "Idle"},
        {"from any state, first",
         [](Animator& a) {
             // Both conditions hold while the state is Idle. The "*" transition wins although Idle
             // to Open is listed earlier, so transitions from any state are tried ahead of the
             // state's own. The bool stays set, which is what opens Open two steps later.
             a.SetBool("open", true);
             a.SetTrigger("hit");
         },
         1, "Hit"},
        {"back after exit time", none, 2, "Idle"},
        {"then the bool", none, 1, "Open"},
    };
    for (const Step& step : steps) {
        step.act(animator);
        // The "trigger consumed" step runs three frames in Idle: a jump trigger that survived its
        // transition would lead back to Jump on the first of them.
        Frames(step.frames, 0.125f);
        EXPECT_EQ(animator.CurrentStateName(), step.state) << step.what;
    }
    // Unlike a trigger, a bool keeps its value after a transition has used it.
    EXPECT_TRUE(animator.GetBool("open"));
}

TEST_F(AnimatorTest, UpdateModeChoosesScaledOrUnscaledTime) {
    WriteOneState(R"("duration": 1, "tracks": [{"path": "Child", "property": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 0, 0]}]}])");
    // The time scale is 0, so the scaled animator stays at 0. The unscaled one gets two frames of
    // 0.25 s and reaches 0.5, which puts the child at x = 4 * 0.5 = 2.
    const std::pair<const char*, float> cases[] = {{"Scaled", 0.0f}, {"Unscaled", 0.5f}};
    for (const auto& [mode, expected] : cases) {
        SCOPED_TRACE(mode);
        // The argument is spliced into the animator's JSON as further fields, which is why it
        // starts with a comma.
        Animator& animator = Spawn(std::string(R"(, "updateMode": ")") + mode + "\"");
        Run().Clock().timeScale = 0.0f;
        Frames(2, 0.25f);
        EXPECT_FLOAT_EQ(animator.NormalizedTime(), expected);
        EXPECT_FLOAT_EQ(Child().GetTransform().LocalPosition().x, 4 * expected);
    }
}

// The playback rate is the state's speed times the parameter, after the parameter has been held
// within the state's minimum and maximum. The limits apply to the parameter, not to the product.
TEST_F(AnimatorTest, ASpeedParameterMultipliesTheStateSpeedWithinItsBounds) {
    WriteClip("long", R"("duration": 10)");
    WriteController(R"(
        "states": [{"name": "Run", "clip": "clips/long", "speed": 0.04,
                    "speedParameter": "RunSpeed", "speedParameterMin": 10,
                    "speedParameterMax": 30},
                   {"name": "Free", "clip": "clips/long", "speed": 2,
                    "speedParameter": "RunSpeed"}],
        "parameters": [{"name": "RunSpeed", "type": "Float"}])");
    Animator& animator = Spawn();
    struct Case {
        const char* state;
        float parameter;
        float rate;  // clip seconds per second
    };
    // For Run, 25 gives 0.04 * 25 = 1. A parameter of 2 is raised to 10 and gives 0.4, and 100 is
    // lowered to 30 and gives 1.2. Free sets no bounds, so 3 gives 2 * 3 = 6 and 0 stops the clip.
    const Case cases[] = {
        {"Run", 25, 1.0f},  {"Run", 12.5f, 0.5f}, {"Run", 2, 0.4f},  // the lower bound
        {"Run", 100, 1.2f},                                          // the upper bound
        {"Free", 3, 6.0f},  {"Free", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.parameter));
        animator.SetFloat("RunSpeed", c.parameter);
        // Restarts the state from 0 even when it is already playing. The next check depends on
        // this, since several cases in a row use the same state.
        animator.Play(c.state);
        Frames(2, 0.25f);
        // Two frames make 0.5 s and the clip lasts 10 s. At a rate of 1.2 that is 0.5 * 1.2 / 10 =
        // 0.06.
        EXPECT_NEAR(animator.NormalizedTime(), 0.5f * c.rate / 10, 1e-5f);
    }
}

// A faulty setting must cost only itself: the states still play and the transition still happens,
// as if the setting had not been written.
TEST_F(AnimatorTest, UnusableSpeedAndBlendSettingsAreReportedWithTheirPathAndSetAside) {
    WriteClip("long", R"("duration": 10)");
    WriteController(R"(
        "states": [{"name": "Missing", "clip": "clips/long", "speedParameter": "nope"},
                   {"name": "Flag", "clip": "clips/long", "speedParameter": "flag"},
                   {"name": "Reversed", "clip": "clips/long", "speedParameter": "speed",
                    "speedParameterMin": 2, "speedParameterMax": 1}],
        "parameters": [{"name": "speed", "type": "Float", "defaultFloat": 5},
                       {"name": "flag", "type": "Bool"}, {"name": "go", "type": "Trigger"}],
        "transitions": [{"from": "Missing", "to": "Flag", "conditions": [{"parameter": "go"}],
                         "duration": -1}])");
    // Has to exist before Spawn, or errors logged during spawning would be missing from the counts
    // at the end.
    LogCapture log;
    Animator& animator = Spawn();
    for (const char* state : {"Missing", "Flag", "Reversed"}) {
        SCOPED_TRACE(state);
        animator.Play(state);
        Frames(2, 0.25f);
        // 0.5 s of a 10 s clip at speed 1 is 0.05. In the Reversed case the parameter defaults to
        // 5, so any use of it would give a larger number.
        EXPECT_NEAR(animator.NormalizedTime(), 0.05f, 1e-5f) << "the state's own speed, 1";
    }
    animator.Play("Missing");
    animator.SetTrigger("go");
    Frame(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Flag");
    // The negative duration is dropped, so a single frame both leaves Missing and finishes the
    // change, with no blend in progress.
    EXPECT_FALSE(animator.IsInTransition()) << "the transition cuts";

    // Each message starts with the asset's address, followed by the path of the faulty value
    // inside its JSON. Array positions in that path count from 0.
    const char* causes[] = {
        "controllers/rig: /states/0/speedParameter: no parameter \"nope\"",
        "controllers/rig: /states/1/speedParameter: parameter \"flag\" is a Bool, not a Float",
        "controllers/rig: /states/2/speedParameterMin: 2 is above speedParameterMax 1",
        ("controllers/rig: /transitions/0/duration: expected a finite number of seconds, at least "
         "0, got -1"),
    };
    for (const char* cause : causes) {
        EXPECT_EQ(log.Count(LogLevel::Error, cause), 1) << cause;
    }
}

// These values make the load itself fail with an AssetError, in contrast to settings that are
// logged and skipped while the rig plays on.
TEST_F(AnimatorTest, ClipsAndSpeedsThatCannotPlayAreRefusedWhenRead) {
    struct Case {
        const char* name;
        const char* address;
        std::string json;
        std::string expected;
    };
    const std::string clip = R"({"type": "AnimationClip", )";
    // An unfinished JSON text that each case completes. It already holds state "A" at index 0, so
    // the state a case adds is reported as /states/1.
    const std::string rig = R"({"type": "AnimatorController", "states": [{"name": "A"}, )";
    // The event case gives no duration, so the length comes from the latest event and is just as
    // unusably short as a written 1e-30. The last speed does not fit in a float at all and is
    // reported as such, not as outside -1000 to 1000.
    const Case cases[] = {
        {"a clip of 1e-30 s", "clips/a", clip + R"("duration": 1e-30, "loop": true})",
         "clips/a: /duration: expected 0 (up to the latest key or event) or 0.001 to 86400 "
         "seconds, got 1e-30"},
        {"a clip of minus one second", "clips/a", clip + R"("duration": -1})",
         "clips/a: /duration: expected 0"},
        {"a clip of a million seconds", "clips/a", clip + R"("duration": 1e6})",
         "clips/a: /duration: expected 0"},
        {"an event at 1e-30 s", "clips/a",
         clip + R"("loop": true, "events": [{"time": 1e-30, "function": "f"}]})",
         "clips/a: /duration: the clip's latest key or event is at 1e-30 s"},
        {"a speed of a billion", "controllers/rig", rig + R"({"name": "B", "speed": 1e9}]})",
         "controllers/rig: /states/1/speed: expected a speed from -1000 to 1000, got 1000000000"},
        {"a speed of minus 1e39", "controllers/rig", rig + R"({"name": "B", "speed": -1e39}]})",
         "controllers/rig: /states/1/speed: number beyond the float range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write(std::string(c.address) + ".json", c.json);
        try {
            // Cases share the addresses "clips/a" and "controllers/rig". A new Assets for each one
            // means nothing loaded for an earlier case can stand in for the file just written.
            Assets(dir.Path()).Load(c.address);
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& error) {
            // rfind with position 0 can match only at the start, so this is a prefix test. That
            // lets a case leave out the tail of a long message.
            EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0u) << error.what();
        }
    }
}

// A speed parameter set to something huge, or an unscaled frame of infinite length, would put
// the playback time at infinity and the looping clip time at NaN.
TEST_F(AnimatorTest, AStepToATimeThatIsNotFiniteIsNotTaken) {
    WriteClip("a", R"("duration": 1, "loop": true, "tracks": [{"path": "Child",
        "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]},
                                         {"time": 1, "value": [4, 0, 0]}]}])");
    // The rate is speed times parameter, 1000 * 0.001 = 1, so at first the clip advances in real
    // seconds and 0.25 s puts the child at x = 1.
    WriteController(R"("states": [{"name": "A", "clip": "clips/a", "speed": 1000,
                                   "speedParameter": "rate"}],
                       "parameters": [{"name": "rate", "type": "Float", "defaultFloat": 0.001}])");
    Animator& animator = Spawn(R"(, "updateMode": "Unscaled")");
    Frame(0.25f);
    EXPECT_NEAR(Child().GetTransform().LocalPosition().x, 1.0f, 1e-4f);

    // 3e38 still fits in a float, but multiplied by the speed of 1000 it overflows to infinity.
    // The first frame tests that product, the second an infinite frame time as well.
    animator.SetFloat("rate", 3e38f);
    Frame(0.25f);
    Frame(std::numeric_limits<float>::infinity());
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-4f) << "neither step was taken";
    EXPECT_NEAR(Child().GetTransform().LocalPosition().x, 1.0f, 1e-4f);

    // The refused steps must leave the old time intact: going on from 0.25 by another 0.25 s gives
    // 0.5 and x = 2.
    animator.SetFloat("rate", 0.001f);
    Frame(0.25f);
    EXPECT_NEAR(Child().GetTransform().LocalPosition().x, 2.0f, 1e-4f) << "and it plays on";
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherAdvancesNorApplies) {
    WriteOneState(R"("duration": 1, "tracks": [{"path": "Child", "property": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 0, 0]}]}])");
    Animator& animator = Spawn(R"(, "enabled": false)");
    Frames(2, 0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "");
    // The request is kept though nothing is applied yet. The child still has its own position of
    // (5, 5, 5) after the next frame, where an applied pose would give x = 2.
    animator.Play("A", 0, 0.5f);
    Frame(0.25f);
    ExpectVec(Child().GetTransform().LocalPosition(), {5, 5, 5});

    // Playback picks up the remembered start of 0.5, and one frame brings it to 0.75, so x = 3.
    // The two frames after disabling again must change neither number.
    animator.SetEnabled(true);
    Frame(0.25f);
    animator.SetEnabled(false);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.75f);
    EXPECT_FLOAT_EQ(Child().GetTransform().LocalPosition().x, 3.0f);
}

// Tracks 0 to 4 are each wrong in a different way and track 5 is good. The good one must still
// move the child to x = 7.
TEST_F(AnimatorTest, BadDesignerDataIsLoggedOncePerCauseAndSkipped) {
    WriteClip("bad", R"("duration": 1, "tracks": [
        {"path": "Missing", "property": "position", "keys": [{"time": 0, "value": [1, 1, 1]}]},
        {"path": "Child/Bare", "property": "alpha", "keys": [{"time": 0, "value": [0]}]},
        {"path": "Child", "property": "scale", "keys": [{"time": 0, "value": [1, 2]}]},
        {"path": "Child", "property": "position", "keys": []},
        {"path": "Child", "property": "fill",
         "keys": [{"time": 1, "value": [1]}, {"time": 0, "value": [0]}]},
        {"path": "Child", "property": "position", "keys": [{"time": 0, "value": [7, 0, 0]}]}])");
    WriteController(R"(
        "states": [{"name": "Empty"}, {"name": "Bad", "clip": "clips/bad"}],
        "parameters": [{"name": "speed", "type": "Float"}],
        "transitions": [{"from": "Bad", "to": "Ghost"},
                        {"from": "Empty", "to": "Bad",
                         "conditions": [{"parameter": "nope"}]},
                        {"from": "Empty", "to": "Bad",
                         "conditions": [{"parameter": "speed", "mode": "True"}]}])");
    LogCapture log;
    Animator& animator = Spawn();
    // Track 1 needs an object that exists but lacks a fitting component. Without this child, its
    // path would not resolve and a different error would be logged.
    Child().AddChild(std::make_unique<SceneObject>("Bare"));
    // The second round repeats each mistake, so the counts of 1 below show that a cause is not
    // logged again when it recurs.
    for (int round = 0; round < 2; ++round) {
        animator.Play("Nope");
        animator.Play("Bad", 1);
        animator.SetFloat("missing", 1);
        animator.SetBool("speed", true);
        Frames(2);
        animator.Play("Bad");
        Frames(2);
        animator.Play("Empty");
        Frames(2);
    }
    animator.Play("Bad");
    ExpectVec(Child().GetTransform().LocalPosition(), {7, 0, 0});
    // Still Bad, because the transition to the unknown state "Ghost" is skipped and not followed.
    EXPECT_EQ(animator.CurrentStateName(), "Bad");

    const char* causes[] = {
        "track 0 (\"Missing\", position): no object at this path",
        "track 1 (\"Child/Bare\", alpha): the object has no component taking this property",
        "track 2 (\"Child\", scale): key 0 has 2 numbers, expected 3",
        "track 3 (\"Child\", position): no keys",
        "track 4 (\"Child\", fill): keys are not in time order",
        "Play: no state \"Nope\"",
        "only layer 0 exists; Play on layer 1 ignored",
        "no parameter \"missing\"",
        "parameter \"speed\" is a Float, used as a Bool",
        "transition from \"Bad\": no state \"Ghost\"",
        "transition from \"Empty\" to \"Bad\": no parameter \"nope\"",
        "condition mode True does not fit parameter \"speed\"",
    };
    for (const char* cause : causes) {
        EXPECT_EQ(log.Count(LogLevel::Error, cause), 1) << cause;
    }
    // Matches the same message as the first cause above by a different part of its text, to check
    // that it also names the object and the clip.
    EXPECT_EQ(log.Count(LogLevel::Error, "Animator on \"Rig\": clip \"clips/bad\" track 0"), 1);
}

// Covers two situations in turn: a controller that has no states, and then no controller at all.
// Calls made in either must report their problem once and leave the state name empty.
TEST_F(AnimatorTest, AnAnimatorWithoutAControllerReportsAndDoesNothing) {
    LogCapture log;
    dir.Write("controllers/rig.json", R"({"type": "AnimatorController"})");
    Animator& animator = Spawn();
    animator.Play("A");
    Frames(2);
    // Takes the controller away from a live animator, so the trigger call and the frames after it
    // run without one.
    animator.SetController({});
    animator.SetTrigger("go");
    Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "the controller has no states"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no controller"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Play: no state \"A\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no parameter \"go\""), 1);
}

}  // namespace
}  // namespace platform::testing_animation
