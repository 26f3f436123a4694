/*
 * Checks a scheduler for coroutines that wait on frames, scaled or real time, conditions or one
 * another. Start runs a routine up to its first wait, and each later Tick resumes those whose wait
 * is over. The fixture owns the clock and moves it by hand, so the due frame of every wait can be
 * worked out. Most routines report through references to a journal, flag or counter held by the
 * test, which must outlive them.
 */
#include "platform/app/routines.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Drives the scheduler like the frame loop does: time advances, then routines tick.
class RoutinesTest : public ::testing::Test {
protected:
    // The clock has to move before Tick, as waits are judged against the new time. Only the scaled
    // fields take timeScale into account.
    void Frame(float dt = 0.1f) {
        time.unscaledDeltaTime = dt;
        time.unscaledTime += dt;
        time.deltaTime = dt * time.timeScale;
        time.time += time.deltaTime;
        ++time.frameCount;
        routines.Tick();
    }
    // Returns the number of frames stepped, counted from 1, or -1 when the limit runs out. The
    // condition is checked only after a frame, so even one that already holds gives 1.
    int FramesUntil(const std::function<bool()>& done, int limit = 100) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

    // Declared before routines, which is built from it: members are initialised in this order and
    // destroyed in reverse.
    TimeState time;
    Routines routines{time};
    Journal journal;
};

Routine Steps(Journal& journal) {
    journal.push_back("begin");
    co_await NextFrame{};
    journal.push_back("next frame");
    co_await WaitForSeconds{0.25f};
    journal.push_back("after 0.25 s");
}

// The first frame, at 0.1 s, ends NextFrame and starts the 0.25 s wait, which is due at 0.35 s.
// The frames at 0.2 and 0.3 s are too early, and the one at 0.4 s finishes the routine.
TEST_F(RoutinesTest, RunsToTheFirstWaitAtOnceThenFrameByFrame) {
    RoutineId id = routines.Start(Steps(journal));
    EXPECT_EQ(journal, Journal{"begin"});
    EXPECT_TRUE(routines.IsRunning(id));
    Frame();
    EXPECT_EQ(journal.back(), "next frame");
    Frame();
    Frame();
    EXPECT_EQ(journal.size(), 2u) << "0.2 s passed, 0.25 s asked";
    Frame();
    EXPECT_EQ(journal.back(), "after 0.25 s");
    EXPECT_FALSE(routines.IsRunning(id));
}

Routine WaitScaled(bool& done, float seconds) {
    co_await WaitForSeconds{seconds};
    done = true;
}
Routine WaitReal(bool& done, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    done = true;
}

TEST_F(RoutinesTest, ScaledWaitsFollowTheTimeScaleRealtimeWaitsDoNot) {
    time.timeScale = 0.5f;
    bool scaled = false;
    bool real = false;
    routines.Start(WaitScaled(scaled, 0.3f));
    routines.Start(WaitReal(real, 0.3f));
    EXPECT_EQ(FramesUntil([&] { return real; }), 3);
    EXPECT_FALSE(scaled);
    // The count starts again after the 3 frames above. At half speed a frame adds 0.05 s, so 0.3 s
    // takes 6 frames in all.
    EXPECT_EQ(FramesUntil([&] { return scaled; }), 3);
    time.timeScale = 0.0f;
    bool paused = false;
    routines.Start(WaitScaled(paused, 0.1f));
    EXPECT_EQ(FramesUntil([&] { return paused; }, 20), -1) << "a paused game holds scaled waits";
}

TEST_F(RoutinesTest, ZeroSecondWaitStillLastsAFrame) {
    bool done = false;
    routines.Start(WaitScaled(done, 0.0f));
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
}

Routine Until(bool& flag, bool& done) {
    co_await WaitUntil{[&flag] { return flag; }};
    done = true;
}

Routine Inner(Journal& journal) {
    journal.push_back("inner begin");
    co_await NextFrame{};
    journal.push_back("inner end");
}

Routine Outer(Journal& journal) {
    journal.push_back("outer begin");
    co_await Inner(journal);
    journal.push_back("outer after inner");
    co_await Inner(journal);
    journal.push_back("outer end");
}

TEST_F(RoutinesTest, WaitUntilChecksEachFrame) {
    bool flag = false;
    bool done = false;
    routines.Start(Until(flag, done));
    Frame();
    Frame();
    EXPECT_FALSE(done);
    flag = true;
    Frame();
    EXPECT_TRUE(done);
}

// Start already reaches the first inner wait. Each frame then ends one Inner and carries on in
// Outer at once, without losing a frame on the return, so two frames complete both calls.
TEST_F(RoutinesTest, NestedRoutinesRunToTheirEndFirst) {
    routines.Start(Outer(journal));
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"outer begin", "inner begin", "inner end", "outer after inner",
                                "inner begin", "inner end", "outer end"}));
    EXPECT_EQ(routines.Count(), 0u);
}

Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutinesTest, StoppedRoutinesNeverResume) {
    int ticks = 0;
    RoutineId id = routines.Start(Forever(ticks));
    Frame();
    routines.Stop(id);
    Frame();
    Frame();
    // One tick comes from Start itself and one from the single frame before Stop.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(routines.IsRunning(id));
}

TEST_F(RoutinesTest, StoppingANestedRoutineFromInsideItselfIsSafe) {
    RoutineId id = 0;
    // The coroutine reads its captures through this lambda object, so the lambda is kept in a
    // named variable that lives through the frames below.
    auto selfStopping = [&]() -> Routine {
        // Start runs the body up to here before it returns. Without this wait, Stop would be
        // called while id is still 0.
        co_await NextFrame{};
        routines.Stop(id);
        co_await NextFrame{};
        journal.push_back("must not run");
    };
    id = routines.Start(selfStopping());
    Frame();
    Frame();
    EXPECT_TRUE(journal.empty());
}

Routine Failing() {
    // Moves the throw into Tick, so the error arises in a later frame and not inside Start.
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(RoutinesTest, AFailingRoutineIsLoggedAndEnds) {
    LogCapture log;
    routines.Start(Failing());
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "Routine failed: boom"), 1);
    EXPECT_EQ(routines.Count(), 0u);
}

TEST_F(RoutinesTest, OwnedRoutinesEndWithTheirOwner) {
    Lifecycle lifecycle;
    Scene scene("s", 0, lifecycle);
    SceneObject& object = scene.AddRoot(std::make_unique<SceneObject>("owner"));
    SceneComponent& owner = object.AddComponent<SceneComponent>();
    int ticks = 0;
    routines.Start(Forever(ticks), &owner);
    Frame();
    object.SetActive(false);  // a routine's component whose object goes inactive stops it
    Frame();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(routines.Count(), 0u);

    int calls = 0;
    // The object is active again, so only the destruction of the owner can keep the delayed call
    // from running. At 0.05 s it would be due in the very next frame.
    object.SetActive(true);
    routines.Delay(
        0.05f, [&] { ++calls; }, false, &owner);
    lifecycle.Destroy(owner);
    Frame();
    EXPECT_EQ(calls, 0);
}

// With the scale at 0.5, a frame adds 0.1 s of real and 0.05 s of scaled time. The real 0.15 s
// call is due in frame 2 and the scaled 0.25 s call around frame 5. The loop runs on to frame 7,
// which would expose a second run.
TEST_F(RoutinesTest, DelayedCallsRunOnceWhenDueAndCanBeCancelled) {
    Journal calls;
    routines.Delay(0.25f, [&] { calls.push_back("scaled"); });
    RoutineId cancelled = routines.Delay(0.1f, [&] { calls.push_back("cancelled"); });
    routines.Delay(0.0f, [&] { calls.push_back("next frame"); });
    time.timeScale = 0.5f;
    routines.Delay(
        0.15f, [&] { calls.push_back("real"); }, true);
    routines.Cancel(cancelled);
    Frame();
    EXPECT_EQ(calls, Journal{"next frame"});
    Frame();
    EXPECT_EQ(calls, (Journal{"next frame", "real"}));
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(calls, (Journal{"next frame", "real", "scaled"}));
}

}  // namespace
}  // namespace platform
