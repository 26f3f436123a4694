/*
 * Pins down how a tween behaves from creation to its end, and how the scheduler treats many of
 * them: timing, easing, delays, loops, pausing, killing, callbacks, failures and lost targets. A
 * typical test animates a local float through FloatTo, steps the clock in quarter seconds and
 * compares the value, while Note records callbacks in the journal so that their order and number
 * can be compared too. Setters and callbacks hold references to test locals, so a tween must have
 * ended, or must not tick again, once those locals are gone; the tests that loop over cases end
 * their tween within each pass.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "tween_fixture.h"

namespace platform {
namespace {

using tween_testing::Journal;
using tween_testing::TweenFixture;
using tween_testing::Widget;

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, AdvancesFromTheFrameAfterItWasMadeAndEndsExactlyOnTheEndValue) {
    float value = 2.0f;
    Tween tween = FloatTo(value, 4.0f, 1.0f).OnComplete(Note("complete"));
    tweens.Tick();  // still the frame it was made in
    EXPECT_EQ(value, 2.0f);
    Frame();
    // From 2 to 4, each frame adds 0.5: 2.5 after one frame, 3.5 after three. The last value is
    // compared exactly, because no rounding may be left at the end.
    EXPECT_FLOAT_EQ(value, 2.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 3.5f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(journal, Journal{"complete"});
    EXPECT_FALSE(tween.IsActive());
    Frame();
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, TheEaseShapesTheWayNotTheEnds) {
    float value = 0.0f;
    FloatTo(value, 10.0f, 1.0f).SetEase(Ease::OutQuad);
    Frames(2);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, hence 7.5 of 10.
    EXPECT_FLOAT_EQ(value, 7.5f);
    Frames(2);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, EveryValueTypeBlendsToItsMidpoint) {
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    tweens.To([&] { return v2; }, [&](const glm::vec2& v) { v2 = v; }, {2.0f, 4.0f}, 1.0f);
    tweens.To([&] { return v3; }, [&](const glm::vec3& v) { v3 = v; }, {2.0f, 4.0f, 6.0f}, 1.0f);
    tweens.To([&] { return v4; }, [&](const glm::vec4& v) { v4 = v; }, glm::vec4(8.0f), 1.0f);
    tweens.To([&] { return color; }, [&](const Color& c) { color = c; }, {1.0f, 0.5f, 0.0f, 1.0f},
              1.0f);
    tweens.To([&] { return rotation; }, [&](const glm::quat& q) { rotation = q; },
              glm::angleAxis(glm::radians(90.0f), up), 1.0f);
    Frames(2);
    EXPECT_EQ(v2, glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(v3, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(v4, glm::vec4(4.0f));
    EXPECT_EQ(color, (Color{0.5f, 0.25f, 0.0f, 0.5f}));
    // Half way along the arc, not a blend of components.
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
    // The angle alone would accept a turn about some other axis, so the axis is checked as well.
    EXPECT_NEAR(glm::length(glm::axis(rotation) - up), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
}

TEST_F(TweenTest, RotationsTakeTheShorterArc) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::quat rotation = glm::angleAxis(glm::radians(170.0f), up);
    // -170° is 20° away the other way round, not 340° back.
    tweens.To([&] { return rotation; }, [&](const glm::quat& q) { rotation = q; },
              glm::angleAxis(glm::radians(-170.0f), up), 1.0f);
    Frames(2);
    // The short way from 170° passes 180° at its midpoint; the long way would pass 0° there. The
    // absolute value accepts either sign of the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(rotation, glm::angleAxis(glm::radians(180.0f), up))), 1.0f,
                1e-5f);
}

TEST_F(TweenTest, TheDelayWaitsAndTheStartValueIsReadWhenItIsOver) {
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f).SetDelay(0.5f).OnStart(Note("start"));
    Frame();
    EXPECT_TRUE(journal.empty());
    value = 0.5f;  // moved by someone else during the delay
    // At 0.5 s the delay is over: OnStart fires and 0.5 is read as the start, with no progress
    // yet. Two frames later the value is 0.5 + 0.5 * 0.5 = 0.75; a start value read at creation
    // would give 0.5 there.
    Frame();
    EXPECT_EQ(journal, Journal{"start"});
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.75f);
    Frames(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TweenTest, AZeroDurationTweenJumpsToItsEndInItsFirstFrame) {
    float value = 0.0f;
    FloatTo(value, 3.0f, 0.0f).OnComplete(Note("complete"));
    Frame();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(journal, Journal{"complete"});
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> perFrame;  // value after each 0.25 s frame of a 0 -> 1 tween of 1 s
};

TEST_F(TweenTest, LoopsRestartOrGoBackAndForthThenCompleteOnce) {
    // At a loop boundary a restarting tween already shows the start of the next loop, so it reads
    // 0 there and reaches 1 only when the last loop ends. A yoyo turns round instead: 1 at the
    // first boundary, 0 at the second. With an even number of loops it therefore ends where it
    // started.
    const LoopCase cases[] = {
        {"restart x3",
         LoopType::Restart,
         3,
         {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {"yoyo x3",
         LoopType::Yoyo,
         3,
         {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {"yoyo x2 ends at the start",
         LoopType::Yoyo,
         2,
         {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
    };
    for (const LoopCase& loopCase : cases) {
        SCOPED_TRACE(loopCase.name);
        float value = 0.0f;
        int completions = 0;
        Tween tween =
            FloatTo(value, 1.0f, 1.0f).SetLoops(loopCase.loops, loopCase.type).OnComplete([&] {
                ++completions;
            });
        for (size_t frame = 0; frame < loopCase.perFrame.size(); ++frame) {
            Frame();
            SCOPED_TRACE(frame);
            EXPECT_FLOAT_EQ(value, loopCase.perFrame[frame]);
            EXPECT_EQ(completions, frame + 1 == loopCase.perFrame.size() ? 1 : 0);
        }
        EXPECT_FALSE(tween.IsActive());
        // One frame more shows that completion is not reported again.
        Frame();
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsKeepTheirPlaceOverALongRunAndNeverComplete) {
    float forwards = 0.0f;
    float yoyo = 0.0f;
    // A count of -1 repeats without end, so OnComplete must stay silent and both tweens are still
    // counted at the end of the test.
    FloatTo(forwards, 1.0f, 1.0f).SetLoops(-1).OnComplete(Note("complete"));
    FloatTo(yoyo, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("complete"));
    Frames(4 * 10 + 1);  // 10.25 s: an even loop, going forwards
    EXPECT_FLOAT_EQ(forwards, 0.25f);
    EXPECT_FLOAT_EQ(yoyo, 0.25f);
    Frames(4);  // 11.25 s: an odd loop, coming back
    EXPECT_FLOAT_EQ(forwards, 0.25f);
    EXPECT_FLOAT_EQ(yoyo, 0.75f);
    // 1600 frames are 400 s, an even number of loops, so the yoyo must be found at the same place
    // on its way back. An error that built up in the elapsed time would show here.
    Frames(4 * 400);
    EXPECT_FLOAT_EQ(yoyo, 0.75f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(tweens.Count(), 2u);
}

TEST_F(TweenTest, ALongFrameKeepsAnEndlessYoyoGoingTheRightWay) {
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Frame();
    // The direction depends on whether the number of whole loops passed is odd or even, even when
    // one frame passes several. At 3.25 s three are over, so the value is 1 - 0.25 = 0.75. At 3.75
    // s it is 0.25, and at 4.75 s four are over and 0.75 is on the way up.
    Frame(3.0f);  // 3.25 s: loop 4, coming back
    EXPECT_FLOAT_EQ(value, 0.75f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Frame(1.0f);  // 4.75 s: loop 5, going forwards again
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleRealtimeTweensDoNot) {
    float scaled = 0.0f;
    float real = 0.0f;
    FloatTo(scaled, 1.0f, 1.0f);
    FloatTo(real, 1.0f, 1.0f).SetRealtime();
    bool called = false;
    // Even a delay of 0 needs scaled time to move before the call runs.
    tweens.DelayedCall(0.0f, [&] { called = true; });
    time.timeScale = 0.0f;
    Frames(2);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FALSE(called) << "time stands still";
    EXPECT_FLOAT_EQ(real, 0.5f);
    time.timeScale = 0.5f;
    Frame();
    // Half speed turns the 0.25 s frame into 0.125 s of scaled time. The realtime tween has had
    // three full frames by now, hence 0.75.
    EXPECT_FLOAT_EQ(scaled, 0.125f);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(TweenTest, PausedTweensHoldStillUntilPlayed) {
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 1.0f);
    Frame();
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // Paused time must not count as elapsed. If it did, the value would jump to 1 on the frame
    // after Play instead of going on to 0.5.
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Play();
    Frame();
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(tween.IsPlaying());
}

struct KillCase {
    const char* name;
    bool complete;
    int framesFirst;  // frames played before the kill (the delay is 0.5 s)
    float valueAfter;
    Journal journal;
};

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirst) {
    // Four frames are 1 s, of which 0.5 s is delay, so the value stands at 0.5 when the kill
    // comes. Completing writes the end value and then reports update, complete and kill in that
    // order. During the delay the tween has not started yet, so start is reported first. A plain
    // kill reports only itself and leaves the value alone, even before any frame has run.
    const KillCase cases[] = {
        {"kill", false, 4, 0.5f, {"kill"}},
        {"kill completing", true, 4, 1.0f, {"update", "complete", "kill"}},
        {"kill completing in the delay", true, 1, 1.0f, {"start", "update", "complete", "kill"}},
        {"kill before the first frame", false, 0, 0.0f, {"kill"}},
    };
    for (const KillCase& killCase : cases) {
        SCOPED_TRACE(killCase.name);
        float value = 0.0f;
        Tween tween = FloatTo(value, 1.0f, 1.0f)
                          .SetDelay(0.5f)
                          .OnStart(Note("start"))
                          .OnUpdate(Note("update"))
                          .OnComplete(Note("complete"))
                          .OnKill(Note("kill"));
        Frames(killCase.framesFirst);
        // Drops what the frames noted, so that the comparison sees only the callbacks caused by
        // the kill.
        journal.clear();
        tween.Kill(killCase.complete);
        tween.Kill(true);  // a second kill changes nothing
        EXPECT_FLOAT_EQ(value, killCase.valueAfter);
        EXPECT_EQ(journal, killCase.journal);
        EXPECT_FALSE(tween.IsActive());
        Frames(4);
        EXPECT_FLOAT_EQ(value, killCase.valueAfter);
        EXPECT_EQ(journal, killCase.journal);
        journal.clear();
    }
}

struct EndlessKillCase {
    LoopType type;
    int frames;  // of 0.25 s, before the kill
    float end;   // where the loop under way ends
};

TEST_F(TweenTest, AnEndlessTweenKilledCompletingFinishesTheLoopUnderWay) {
    // Six frames are 1.5 s, half way through the second loop: a restarting tween heads for 1, a
    // yoyo for 0. Ten frames are 2.5 s, in the third loop, where the yoyo heads for 1 again.
    // Although an endless tween does not complete by itself, this kill does report completion.
    const EndlessKillCase cases[] = {
        {LoopType::Restart, 6, 1.0f},
        {LoopType::Yoyo, 6, 0.0f},   // on its way back
        {LoopType::Yoyo, 10, 1.0f},  // forwards again
    };
    for (const EndlessKillCase& killCase : cases) {
        SCOPED_TRACE(killCase.frames);
        float value = 0.0f;
        Tween tween =
            FloatTo(value, 1.0f, 1.0f).SetLoops(-1, killCase.type).OnComplete(Note("complete"));
        Frames(killCase.frames);
        tween.Kill(true);
        EXPECT_EQ(value, killCase.end);
        EXPECT_EQ(journal, Journal{"complete"});
        journal.clear();
    }
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    Object a;
    Object b;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b1 = 0.0f;
    FloatTo(a1, 1.0f, 1.0f).SetTarget(&a);
    FloatTo(a2, 1.0f, 1.0f).SetTarget(&a).OnComplete(Note("a2 complete"));
    FloatTo(b1, 1.0f, 1.0f).SetTarget(&b);
    Frame();
    EXPECT_TRUE(tweens.IsTweening(&a));
    EXPECT_EQ(tweens.KillTarget(&a), 2);
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(tweens.IsTweening(&b));
    Frame();
    // A plain kill writes no end value and reports no completion, so a1 stays where the first
    // frame left it while b1 goes on.
    EXPECT_FLOAT_EQ(a1, 0.25f);
    EXPECT_FLOAT_EQ(b1, 0.5f);
    EXPECT_TRUE(journal.empty());

    // Completing, the tween starts a follow-up on the same target, which lives on.
    FloatTo(a1, 2.0f, 1.0f).SetTarget(&a).OnComplete([&] {
        journal.push_back("a1 complete");
        FloatTo(a2, 1.0f, 1.0f).SetTarget(&a);
    });
    // The kill covers the tweens that existed when it was called. The follow-up made inside the
    // callback is neither ended nor counted, so 1 is returned and two tweens remain: the follow-up
    // and the one on b.
    EXPECT_EQ(tweens.KillTarget(&a, true), 1);
    EXPECT_EQ(a1, 2.0f);
    EXPECT_EQ(journal, Journal{"a1 complete"});
    EXPECT_TRUE(tweens.IsTweening(&a));
    EXPECT_EQ(tweens.Count(), 2u);
}

TEST_F(TweenTest, KillAllCompletingEndsEveryTween) {
    float a = 0.0f;
    float b = 0.0f;
    FloatTo(a, 1.0f, 1.0f);
    // With endless loops there is no overall end to jump to; completing takes this one to the end
    // of its current loop, 2.
    FloatTo(b, 2.0f, 3.0f).SetLoops(-1);
    Frame();
    tweens.KillAll(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
    Widget widget;
    Tween fade = Tween::Fade(widget, 1.0f, 1.0f)
                     .OnUpdate(Note("update"))
                     .OnComplete(Note("complete"))
                     .OnKill(Note("kill"));
    Frame();
    EXPECT_FLOAT_EQ(widget.alpha, 0.25f);
    journal.clear();
    // The mark leaves the widget's memory valid, so alpha can still be read. The next tick drops
    // the tween without a write and without any of its three callbacks, and the later Kill(true)
    // must not move alpha to 1 either.
    widget.MarkDestroyed();
    Frame();
    EXPECT_FLOAT_EQ(widget.alpha, 0.25f);
    EXPECT_FALSE(fade.IsActive());
    fade.Kill(true);
    EXPECT_FLOAT_EQ(widget.alpha, 0.25f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, ATweenOfADeletedSceneObjectNeverTouchesIt) {
    auto object = std::make_unique<SceneObject>("box");
    Tween move = Tween::Move(object->GetTransform(), {4.0f, 0.0f, 0.0f}, 1.0f)
                     .OnUpdate(Note("update"))
                     .OnKill(Note("kill"));
    Tween paused = Tween::Scale(object->GetTransform(), 2.0f, 1.0f);
    Frame();
    paused.Pause();
    journal.clear();
    object.reset();  // memory gone too: any write would be caught by the address sanitizer
    Frames(2);
    // Completing would normally write the end position, here into freed memory, so the handle has
    // to do nothing by now.
    move.Kill(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(tweens.Count(), 0u) << "paused tweens of a destroyed target go as well";
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringTheTick) {
    float first = 0.0f;
    float second = 0.0f;
    float later = 0.0f;
    float started = 0.0f;
    // Declared ahead of the callback that captures it by reference; it gets its tween further
    // down, before the first frame runs.
    Tween laterTween;
    FloatTo(first, 1.0f, 0.5f).OnComplete([&] { FloatTo(started, 1.0f, 1.0f); });
    FloatTo(second, 1.0f, 1.0f).OnUpdate([&] {
        if (second >= 0.5f) {
            laterTween.Kill();
        }
    });
    // Tweens tick in the order they were made. Made after its killer, this one has its turn later
    // in the same tick and so misses the second frame; made before, it would have reached 0.5.
    laterTween = FloatTo(later, 1.0f, 1.0f);
    Frames(2);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(started, 0.0f) << "made during the tick, it waits for the next frame";
    EXPECT_FLOAT_EQ(later, 0.25f) << "killed by an earlier tween before its own turn";
    Frame();
    EXPECT_FLOAT_EQ(started, 0.25f);
    EXPECT_FLOAT_EQ(later, 0.25f);
}

TEST_F(TweenTest, ATweenMayCompleteItselfFromItsOwnCallbacks) {
    float value = 0.0f;
    int updates = 0;
    int completions = 0;
    Tween tween;
    tween = FloatTo(value, 1.0f, 1.0f)
                .OnUpdate([&] {
                    ++updates;
                    // The first update, at 0.25, jumps to the end, which reports a second update
                    // and then completion. The kills called from within those two must find the
                    // tween already finishing and do nothing, or the callbacks would call each
                    // other without end.
                    tween.Kill(true);
                })
                .OnComplete([&] {
                    ++completions;
                    tween.Kill(true);
                });
    Frame();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 2) << "the frame's update, then the jump to the end";
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, FailuresAreLoggedAndStayInsideTheTween) {
    LogCapture log;
    float value = 0.0f;
    float other = 0.0f;
    // Lasts two frames, so its update fails twice and its completion once, each failure being
    // logged. The setter below is a different matter: its first failure ends the tween, so it is
    // logged once, not tried again on the second frame, and OnKill is not called.
    FloatTo(value, 1.0f, 0.5f)
        .OnUpdate([] { throw std::runtime_error("update boom"); })
        .OnComplete([] { throw std::runtime_error("complete boom"); });
    Tween broken = tweens
                       .To([] { return 0.0f; },
                           [](float) { throw std::runtime_error("setter boom"); }, 1.0f, 1.0f)
                       .OnKill(Note("kill"));
    FloatTo(other, 1.0f, 1.0f);
    EXPECT_NO_THROW(Frames(2));
    EXPECT_EQ(value, 1.0f) << "a failing callback does not stop its tween";
    EXPECT_FLOAT_EQ(other, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error, "update boom"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "complete boom"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "setter boom"), 1);
    EXPECT_FALSE(broken.IsActive()) << "a tween that cannot write its value ends";
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, DelayedCallsRunOnceTheirTimeHasPassed) {
    Tween call = tweens.DelayedCall(0.5f, Note("scaled"));
    tweens.DelayedCall(0.5f, Note("real"), true);
    Tween cancelled = tweens.DelayedCall(0.25f, Note("cancelled"));
    Tween hurried = tweens.DelayedCall(10.0f, Note("hurried"));
    // A plain kill drops the call without running it; a completing kill runs it at once, long
    // before its 10 s are over.
    cancelled.Kill();
    hurried.Kill(true);
    EXPECT_EQ(journal, Journal{"hurried"});
    time.timeScale = 0.5f;
    // At half speed two frames are 0.5 s of real time but only 0.25 s of scaled time, so just the
    // realtime call is due. The scaled one needs two frames more.
    Frames(2);
    EXPECT_EQ(journal, (Journal{"hurried", "real"}));
    EXPECT_TRUE(call.IsActive());
    Frames(2);
    EXPECT_EQ(journal, (Journal{"hurried", "real", "scaled"}));
    EXPECT_FALSE(call.IsActive());
}

TEST_F(TweenTest, AHandleOutlivingItsTweenIsHarmless) {
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 0.25f);
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
    // On a handle whose tween has ended, each setter must do nothing and still return something to
    // chain on. The empty handle below must answer in the same harmless way.
    tween.SetDelay(1.0f).SetLoops(3).OnComplete(Note("complete")).Kill(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Tween().IsPlaying());
}

TEST_F(TweenTest, CurrentIsTheLatestSchedulerThatStillExists) {
    EXPECT_EQ(Tweens::Current(), &tweens);
    TimeState otherTime;
    auto older = std::make_unique<Tweens>(otherTime);
    auto newer = std::make_unique<Tweens>(otherTime);
    EXPECT_EQ(Tweens::Current(), newer.get());
    // Destroying a scheduler that is not the current one must leave the current one in place.
    older.reset();
    EXPECT_EQ(Tweens::Current(), newer.get());

    float value = 0.0f;
    // Goes to the newest scheduler, so it is orphaned when that one is destroyed. Current then
    // falls back to the fixture's scheduler, the only one left.
    Tween orphan = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    newer.reset();
    EXPECT_EQ(Tweens::Current(), &tweens);
    EXPECT_FALSE(orphan.IsActive()) << "its scheduler is gone";
}

}  // namespace
}  // namespace platform
