/*
 * Checks how a simulated finger spreads its presses, moves and releases over frames. Calls such as
 * Press, MoveTo, Tap and Release only queue work, and each TakeFrameEvents call stands for one
 * frame and hands out what is due in it. What does not fit beside a press is held for the next
 * call.
 */
#include "app/bot/finger.h"

#include <gtest/gtest.h>

namespace app::bot {
namespace {

using Type = platform::PointerEvent::Type;

// Drops the positions so that a frame can be compared by the order of its events alone.
std::vector<Type> Types(const std::vector<platform::PointerEvent>& events) {
    std::vector<Type> types;
    for (const platform::PointerEvent& event : events) {
        types.push_back(event.type);
    }
    return types;
}

TEST(FingerTest, AMoveOrAReleaseInThePressFrameWaitsForTheNextFrame) {
    Finger finger;
    finger.Press({100, 200});
    finger.MoveTo({150, 200});
    EXPECT_EQ(Types(finger.TakeFrameEvents()), std::vector<Type>{Type::Down})
        << "the press lands where it began";
    const std::vector<platform::PointerEvent> next = finger.TakeFrameEvents();
    ASSERT_EQ(Types(next), std::vector<Type>{Type::Move});
    EXPECT_EQ(next[0].position, glm::vec2(150, 200));
    EXPECT_TRUE(finger.TakeFrameEvents().empty());

    // The first press is still held, so the tap's frame lifts it before pressing again; the tap's
    // own release follows one frame later.
    finger.Tap({10, 10});
    EXPECT_EQ(Types(finger.TakeFrameEvents()), (std::vector<Type>{Type::Up, Type::Down}));
    EXPECT_EQ(Types(finger.TakeFrameEvents()), std::vector<Type>{Type::Up}) << "lifted a frame on";
    EXPECT_FALSE(finger.IsDown());
}

TEST(FingerTest, OnePressAFrameAndNoReleaseWithoutAPress) {
    Finger finger;
    finger.Release();
    EXPECT_TRUE(finger.TakeFrameEvents().empty());
    finger.Press({1, 1});
    // The second press in the same frame is dropped, so the position stays at {1, 1}.
    finger.Press({2, 2});
    EXPECT_EQ(Types(finger.TakeFrameEvents()), std::vector<Type>{Type::Down});
    EXPECT_EQ(finger.Position(), glm::vec2(1, 1));
    finger.MoveTo({3, 3});
    finger.Release();
    const std::vector<platform::PointerEvent> events = finger.TakeFrameEvents();
    ASSERT_EQ(Types(events), (std::vector<Type>{Type::Move, Type::Up}));
    EXPECT_EQ(events[1].position, glm::vec2(3, 3)) << "lifted where it was dragged to";
}

}  // namespace
}  // namespace app::bot
