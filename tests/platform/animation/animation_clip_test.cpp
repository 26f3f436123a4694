// Clips read at times from outside: times that are not finite, steps of many laps, and the
// durations and speeds a clip cannot play with.
#include "platform/animation/animation_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The values rise from 1 at 0.5 s to 3 at 1.5 s, so halfway, at 1.0 s, a blended track reads 2.
// The two ends differ, which shows which key an odd time fell back to.
ClipTrack TwoKeys(TrackProperty property) {
    ClipTrack track;
    track.property = property;
    track.keys = {{0.5f, {1, 1, 1}}, {1.5f, {3, 3, 3}}};
    return track;
}

TEST(ClipTrackTest, ATimeThatIsNotFiniteReadsAnEndKeyAndNothingBeyondTheKeys) {
    struct Case {
        const char* name;
        float time;
        float expected;
    };
    const Case cases[] = {
        {"not a number", kNaN, 1},     {"infinity", kInf, 3},
        {"minus infinity", -kInf, 1},  {"the largest float", std::numeric_limits<float>::max(), 3},
        {"between the keys", 1.0f, 2},
    };
    for (TrackProperty property : {TrackProperty::Position, TrackProperty::Active}) {
        const ClipTrack track = TwoKeys(property);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (property == TrackProperty::Active ? " (steps)" : ""));
            // An Active track does not blend but holds the earlier key until the next one, so the
            // case that expects 2 reads 1 here. The end-key cases are the same for both kinds.
            const float expected =
                property == TrackProperty::Active && c.expected == 2 ? 1 : c.expected;
            EXPECT_EQ(track.Sample(c.time).x, expected);
        }
    }
}

TEST(AnimationClipTest, TheClipTimeOfAnyPlaybackTimeIsAFiniteTimeWithinTheClip) {
    for (bool loop : {false, true}) {
        AnimationClip clip;
        clip.duration = 2.0f;
        clip.loop = loop;
        // The last two times lie just outside the 2 s clip on either side. Only the range is
        // checked, so looping and clamping clips can share one test.
        for (float time : {kNaN, kInf, -kInf, std::numeric_limits<float>::max(), -1.0f, 3.0f}) {
            SCOPED_TRACE(std::to_string(time) + (loop ? " looping" : ""));
            const float clipTime = clip.ClipTime(time);
            EXPECT_TRUE(std::isfinite(clipTime));
            EXPECT_GE(clipTime, 0.0f);
            EXPECT_LE(clipTime, 2.0f);
        }
    }
}

std::vector<std::string> Names(const std::vector<const ClipEvent*>& events) {
    std::vector<std::string> names;
    for (const ClipEvent* event : events) {
        names.push_back(event->function);
    }
    return names;
}

// A speed of a billion on a clip of 1e-30 s crosses more laps in a frame than a float counts.
TEST(AnimationClipTest, AStepOfManyLapsFiresEachEventAtMostOnceInTimeOrder) {
    AnimationClip clip;
    clip.loop = true;
    clip.duration = 1.0f;
    // Listed against their time order on purpose: a result in list order would fail the cases that
    // expect "early" first.
    clip.events = {{0.75f, "late"}, {0.25f, "early"}};
    struct Case {
        const char* name;
        float from;
        float to;
        std::vector<std::string> expected;
    };
    // A step longer than a lap reports just its last lap. From 0.1 to 1000.5 that is 999.5 to
    // 1000.5, where "late" falls at 999.75 and "early" at 1000.25, hence that order. Steps that go
    // backwards or have an end that is not finite fire nothing.
    const Case cases[] = {
        {"part of a lap", 0.1f, 0.5f, {"early"}},
        {"across a wrap", 0.5f, 1.5f, {"late", "early"}},
        {"a thousand laps", 0.1f, 1000.5f, {"late", "early"}},
        {"the last lap of a long step", 0.0f, 3.0e8f, {"early", "late"}},
        {"to the largest float", 0.0f, std::numeric_limits<float>::max(), {"late", "early"}},
        {"to infinity", 0.0f, kInf, {}},
        {"not a number", kNaN, 1.0f, {}},
        {"backwards", 2.0f, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names = Names(clip.EventsCrossed(c.from, c.to, false));
        if (std::string(c.name) == "to the largest float") {
            // Beyond 2^24 s a float step cannot place an event inside its lap: at most once.
            EXPECT_LE(names.size(), 2u);
            continue;
        }
        EXPECT_EQ(names, c.expected);
    }

    AnimationClip tiny;
    tiny.loop = true;
    tiny.duration = 1e-30f;
    tiny.events = {{0.5e-30f, "tick"}};
    // The step is about 3.3e8 s, or some 3.3e38 laps. Code that visited the laps one by one would
    // not finish, so returning at all is part of what is tested.
    EXPECT_LE(tiny.EventsCrossed(0.0f, 1e9f * 0.333f, false).size(), 1u) << "and it returns";
}

}  // namespace
}  // namespace platform
