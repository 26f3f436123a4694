/*
 * Checks that a sequence places tweens, pauses and callbacks on one timeline and plays them from
 * it, forwards, in loops, backwards and nested in another sequence. A test builds the sequence,
 * advances the fixture's clock by frames and compares the animated floats or the journal of
 * callbacks. The default frame lasts a quarter of a second, so four frames make one second of
 * timeline. Items go in before the first frame, because a sequence that is already playing refuses
 * more.
 */
#include "platform/tween/sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "tween_fixture.h"

namespace platform {
namespace {

using tween_testing::Journal;
using tween_testing::TweenFixture;

class TweenSequenceTest : public TweenFixture {
protected:
    // A callback that notes `entry` with the number of the frame it fired in.
    std::function<void()> NoteFrame(const std::string& entry) {
        // The entry is copied, and the frame number is read when the callback fires, not when it
        // is built. The lambda uses the fixture through this, so it must not be called after the
        // test is gone.
        return [this, entry] { journal.push_back(entry + "@" + std::to_string(time.frameCount)); };
    }
};

TEST_F(TweenSequenceTest, AppendJoinWaitsAndCallbacksPlayInTimelineOrder) {
    float x = 0.0f;
    float y = 0.0f;
    int yUpdates = 0;
    Sequence sequence = tweens.NewSequence();
    sequence
        .Append(FloatTo(x, 1.0f, 1.0f).OnComplete(NoteFrame("x done")))  // 0 .. 1
        .Join(FloatTo(y, 1.0f, 0.5f)
                  .OnUpdate([&] { ++yUpdates; })
                  .OnComplete(NoteFrame("y done")))                       // 0 .. 0.5
        .AppendInterval(0.5f)                                             // 1 .. 1.5
        .AppendCallback(NoteFrame("callback"))                            // 1.5
        .Append(FloatTo(x, 3.0f, 1.0f).OnComplete(NoteFrame("x again")))  // 1.5 .. 2.5
        .InsertCallback(0.25f, NoteFrame("inserted"))
        .OnComplete(NoteFrame("sequence done"));
    // 1 + 0.5 + 1: the joined tween runs beside the first one and ends earlier, and neither it nor
    // the inserted callback lengthens the timeline.
    EXPECT_EQ(sequence.Duration(), 2.5f);
    EXPECT_EQ(tweens.Count(), 1u) << "members play on the sequence's timeline";

    Frames(2);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 1.0f);
    Frames(4);  // 1.5 s: the second x tween starts from where the first left x
    EXPECT_EQ(x, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(x, 2.0f);
    Frames(2);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(journal, (Journal{"inserted@1", "y done@2", "x done@4", "callback@6", "x again@10",
                                "sequence done@10"}));
    EXPECT_EQ(yUpdates, 2) << "a finished member is left alone";
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, CallbacksPassedInOneLongFrameFireInTimeOrder) {
    Sequence sequence = tweens.NewSequence();
    sequence.AppendInterval(1.0f)
        .AppendCallback(Note("at 1"))
        .InsertCallback(0.5f, Note("at 0.5"))
        .InsertCallback(0.0f, Note("at 0"));
    // One frame jumps past the whole timeline; the callbacks were added in a different order from
    // the times they stand at, so time must decide.
    Frame(2.0f);
    EXPECT_EQ(journal, (Journal{"at 0", "at 0.5", "at 1"}));
}

TEST_F(TweenSequenceTest, RestartLoopsBringEveryMemberBackToItsStart) {
    float x = 0.0f;
    int completions = 0;
    Sequence sequence = tweens.NewSequence();
    sequence.AppendInterval(0.5f)
        .Append(FloatTo(x, 1.0f, 1.0f))  // 0.5 .. 1.5
        .Append(FloatTo(x, 3.0f, 1.0f))  // 1.5 .. 2.5
        .SetLoops(2)
        .OnComplete([&] { ++completions; });
    Frames(8);
    EXPECT_EQ(x, 2.0f);
    Frames(2);  // 2.5 s: the second loop opens with x where the first opened
    EXPECT_EQ(x, 0.0f);
    Frame();  // still in the opening interval
    EXPECT_EQ(x, 0.0f);
    // 3.5 s in all is 1 s into the second loop, or half a second into the first tween, which
    // starts from 0 again and not from 3.
    Frames(3);
    EXPECT_EQ(x, 0.5f);
    Frames(6);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayTheTimelineBackwardsCallbacksIncluded) {
    float x = 0.0f;
    Sequence sequence = tweens.NewSequence();
    sequence.Append(FloatTo(x, 1.0f, 1.0f))
        .AppendCallback(Note("middle"))
        .Append(FloatTo(x, 3.0f, 1.0f))
        .SetLoops(2, LoopType::Yoyo);
    Frames(6);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(journal, Journal{"middle"});
    Frames(4);  // 2.5 s: half a second back from the end
    EXPECT_EQ(x, 2.0f);
    // 3 s is 1 s back from the end, so the callback between the two tweens is passed a second
    // time.
    Frames(2);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(journal, (Journal{"middle", "middle"}));
    Frames(2);
    EXPECT_EQ(x, 0.5f);
    Frames(2);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, ASequenceIsATweenDelayNestingAndKillIncluded) {
    float x = 0.0f;
    float y = 0.0f;
    Sequence inner = tweens.NewSequence();
    inner.Append(FloatTo(y, 1.0f, 0.5f)).AppendCallback(Note("inner end"));
    Sequence outer = tweens.NewSequence();
    outer.Append(FloatTo(x, 1.0f, 1.0f))
        .Append(inner)
        .AppendCallback(Note("outer end"))
        .SetDelay(0.5f)
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // 1 for x plus 0.5 for the inner sequence; the delay is not part of the duration, yet it uses
    // up the first two frames below.
    EXPECT_EQ(outer.Duration(), 1.5f);
    Frames(2);
    EXPECT_EQ(x, 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // Killing with true first plays the rest to the end, so the callbacks still ahead fire in
    // timeline order before complete and kill.
    outer.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(journal, (Journal{"inner end", "outer end", "complete", "kill"}));
}

TEST_F(TweenSequenceTest, NestedSequencesReplayTheirCallbacksOnEveryLoop) {
    Sequence inner = tweens.NewSequence();
    inner.AppendInterval(0.25f).AppendCallback(Note("inner"));
    Sequence outer = tweens.NewSequence();
    outer.Append(inner).AppendInterval(0.25f).SetLoops(3);
    Frames(6);
    EXPECT_EQ(journal, (Journal{"inner", "inner", "inner"}));
}

TEST_F(TweenSequenceTest, AMemberWhoseTargetIsDestroyedIsSkippedQuietly) {
    auto object = std::make_unique<SceneObject>("box");
    float x = 0.0f;
    Sequence sequence = tweens.NewSequence();
    sequence
        .Append(Tween::Move(object->GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f)
                    .OnUpdate(Note("move"))
                    .OnComplete(Note("move done")))
        .Join(FloatTo(x, 1.0f, 1.0f))
        .AppendCallback(Note("after"));
    Frame();
    object.reset();
    // Drops the note from the frame in which the target was alive, so another move or a move done
    // would show.
    journal.clear();
    Frames(3);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(journal, Journal{"after"});
}

TEST_F(TweenSequenceTest, ItemsThatCannotJoinAreRefusedWithAWarning) {
    LogCapture log;
    float x = 0.0f;
    Tween shared = FloatTo(x, 1.0f, 1.0f);
    Sequence first = tweens.NewSequence();
    Sequence second = tweens.NewSequence();
    first.Append(shared);
    second.Append(shared);  // already in a sequence
    first.Append(first);    // itself
    // Accepted, as first is in no sequence yet; this is what makes the next Append a cycle.
    second.Append(first);
    first.Append(second);  // would contain itself
    Tween endless = FloatTo(x, 1.0f, 0.5f).SetLoops(-1);
    Sequence third = tweens.NewSequence();
    third.Append(endless);  // plays once
    // The three are the shared tween, first in itself, and second in first. None of them adds
    // time, so first stays at 1.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Sequence item ignored"), 3);
    EXPECT_EQ(first.Duration(), 1.0f);
    EXPECT_EQ(third.Duration(), 0.5f);

    Frame();
    first.AppendInterval(5.0f);  // already playing
    EXPECT_EQ(log.Count(LogLevel::Warning, "Sequence item ignored"), 4);
    EXPECT_EQ(second.Duration(), 1.0f);
}

TEST_F(TweenSequenceTest, CallbacksMayKillTheirOwnSequence) {
    float x = 0.0f;
    Sequence sequence = tweens.NewSequence();
    // Both callbacks stand at time 0 and are due in the same frame, so the kill must take effect
    // between them. The lambda refers to the local handle, which has to live as long as the
    // callback can fire.
    sequence.AppendCallback([&] { sequence.Kill(); })
        .AppendCallback(Note("after the kill"))
        .Append(FloatTo(x, 1.0f, 1.0f));
    Frames(2);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace platform
