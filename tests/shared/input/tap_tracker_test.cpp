/*
 * Sends pointer presses and releases through an engine frame and the user input systems, and
 * checks which components come out. The first fixture builds the input group alone and counts the
 * markers for tap down, hold and tap up. The second adds a canvas with one widget and looks at the
 * components on that widget's entity, and at presses that the widget keeps from the screen. Down,
 * Move and Up only queue an event, so a result can be checked only after Frame or Step has applied
 * it.
 */
#include "shared/input/tap_tracker_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "shared/input/input_components.h"
#include "shared/input/input_test_support.h"
#include "shared/input/user_input_systems.h"

namespace shared_test {
namespace {

using Modules::Shared::OnScreenHold;
using Modules::Shared::OnScreenTapDown;
using Modules::Shared::OnScreenTapUp;
using Modules::Shared::PointerClick;
using Modules::Shared::PointerDown;
using Modules::Shared::PointerUp;

class TapTrackerTest : public SystemsFixture {
protected:
    void SetUp() override {
        SystemsFixture::SetUp();
        // The group's label in the main systems is expected to be this name.
        input.SetName("user_input");
        Build({&input});
    }
    // Build receives a pointer to this provider, so it is a fixture member and not a local of
    // SetUp.
    Modules::Shared::UserInputSystems input;
};

TEST_F(TapTrackerTest, MarkersLiveFromTheirFrameUntilTheTrackersNextRun) {
    // The last two hold the same events in a different order, and the order decides the outcome: a
    // press then a release leaves no hold, a release then a press leaves one.
    enum Events { None, Press, Release, PressAndRelease, ReleaseAndPress };
    struct Row {
        Events events;
        size_t down, hold, up;
    };
    // One world runs through all the rows, so each row starts from the state the row before it
    // left. Rows can't be reordered or removed on their own: the second None expects a hold of 1
    // only because of the Press above it.
    const Row rows[] = {
        {None, 0, 0, 0},
        {Press, 1, 1, 0},
        {None, 0, 1, 0},
        {None, 0, 1, 0},
        {Release, 0, 0, 1},
        {None, 0, 0, 0},
        {PressAndRelease, 1, 0, 1},
        {None, 0, 0, 0},
        {Press, 1, 1, 0},
        // Let go and pressed again in one frame: the tap down of the last frame is still there,
        // so it is removed and no new one is made; the hold goes on.
        {ReleaseAndPress, 0, 1, 1},
        {None, 0, 1, 0},
        {Release, 0, 0, 1},
    };
    const glm::vec2 at(100.0f, 200.0f);
    int frame = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("frame " + std::to_string(++frame));
        if (row.events == Press || row.events == PressAndRelease) {
            Down(at);
        }
        if (row.events == Release || row.events == PressAndRelease ||
            row.events == ReleaseAndPress) {
            Up(at);
        }
        // This press must be queued after the release above, which is why it is not part of the
        // first condition.
        if (row.events == ReleaseAndPress) {
            Down(at);
        }
        Step();
        EXPECT_EQ(Count<OnScreenTapDown>(), row.down);
        EXPECT_EQ(Count<OnScreenHold>(), row.hold);
        EXPECT_EQ(Count<OnScreenTapUp>(), row.up);
    }
}

TEST_F(TapTrackerTest, EachMarkerHasAnEntityOfItsOwnAndTheHoldEntityLasts) {
    Down({10.0f, 10.0f});
    Step();
    ASSERT_EQ(Count<OnScreenTapDown>(), 1u);
    ASSERT_EQ(Count<OnScreenHold>(), 1u);
    // The entities are kept by value so that later frames can ask whether these same ones are
    // still alive.
    const platform::ecs::Entity down = world.GetPool<OnScreenTapDown>().Entities()[0];
    const platform::ecs::Entity hold = world.GetPool<OnScreenHold>().Entities()[0];
    EXPECT_NE(down, hold);
    EXPECT_EQ(world.ComponentCount(down), 1);
    EXPECT_EQ(world.ComponentCount(hold), 1);

    // A frame without events: the tap down marker goes, and since it was the only component of its
    // entity, the entity goes with it. The hold stays.
    Step();
    EXPECT_FALSE(world.IsAlive(down)) << "an entity left without components disappears";
    Move({20.0f, 20.0f});
    Step();
    ASSERT_EQ(Count<OnScreenHold>(), 1u);
    EXPECT_EQ(world.GetPool<OnScreenHold>().Entities()[0], hold) << "the hold is not made again";

    Up({20.0f, 20.0f});
    Step();
    EXPECT_FALSE(world.IsAlive(hold));
    // One more run removes the tap up marker made by the release. With the hold already gone, the
    // world must be empty, so no marker leaks an entity.
    Step();
    EXPECT_EQ(world.EntityCount(), 0u);
}

TEST_F(TapTrackerTest, TheGroupIsNamedAfterTheAssetAndHoldsTheTracker) {
    // Two members: the group of the one provider, then the end-of-frame group that Build adds
    // last.
    ASSERT_EQ(main.MemberLabels().size(), 2u);
    EXPECT_EQ(main.MemberLabels()[0], "user_input");
    // The provider puts its clean-up systems into the end-of-frame group handed to GetSystems, so
    // they run after all the provider groups.
    EXPECT_EQ(endFrame->MemberLabels(),
              (std::vector<std::string>{"OneFrame<PointerDown>", "OneFrame<PointerClick>",
                                        "OneFrame<PointerUp>"}));
}

class PointerListenerTest : public SystemsFixture {
protected:
    void SetUp() override {
        SystemsFixture::SetUp();
        Build({&input});
        Run().GetInput().SetScreenSize({1080.0f, 1920.0f});
        platform::SceneObject& canvas = AddObject("Canvas");
        canvas.AddComponent<platform::RectTransform>();
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::GraphicRaycaster>();
        platform::SceneObject& widget =
            canvas.AddChild(std::make_unique<platform::SceneObject>("Widget"));
        auto& rect = widget.AddComponent<platform::RectTransform>();
        // With anchor and pivot both at the corner, the widget covers x from 0 to 200 and y from 0
        // to 100. So {100, 50} is its middle, and {300, 50} misses it by 100 to the right.
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.sizeDelta = {200.0f, 100.0f};
        widget.AddComponent<platform::Image>();
        listener = &widget.AddComponent<Modules::Shared::PointerListener>();
        entity = world.NewEntity();
        // An entity left without components disappears, so this component keeps the widget's
        // entity alive after its PointerDown has been removed.
        world.Add<Marker>(entity);
        listener->EntityInit(entity, world, true);
    }
    struct Marker {};

    Modules::Shared::UserInputSystems input;
    Modules::Shared::PointerListener* listener = nullptr;
    platform::ecs::Entity entity;
};

TEST_F(PointerListenerTest, APressOnTheWidgetMarksItsEntityForOneFrame) {
    Down({300.0f, 50.0f});  // beside the widget
    // Frame alone applies the pointer events but runs no systems. Step would also run the
    // end-of-frame group, which removes PointerDown before it could be seen.
    Frame();
    EXPECT_FALSE(world.Has<PointerDown>(entity));
    // Ends the press beside the widget, so that the next Down is a new press.
    Up({300.0f, 50.0f});
    Step();

    Down({100.0f, 50.0f});
    Frame();
    EXPECT_TRUE(world.Has<PointerDown>(entity));
    EXPECT_FALSE(world.Has<PointerUp>(entity));
    EXPECT_FALSE(world.Has<PointerClick>(entity));
    main.Run();
    EXPECT_FALSE(world.Has<PointerDown>(entity)) << "removed at the end of the frame";

    Up({100.0f, 50.0f});
    Step();
    EXPECT_FALSE(world.Has<PointerUp>(entity)) << "only presses are reported";
    EXPECT_FALSE(world.Has<PointerClick>(entity));
}

// A press that lands on a screen widget (a button, the backdrop of an open settings dialog) is
// the UI's: it must not steer the character or count as a tap on the world.
TEST_F(PointerListenerTest, APressOnAWidgetMakesNoScreenTapOrHold) {
    Down({100.0f, 50.0f});  // on the widget
    Step();
    EXPECT_EQ(Count<OnScreenTapDown>(), 0u);
    EXPECT_EQ(Count<OnScreenHold>(), 0u);
    Move({400.0f, 400.0f});  // dragged off it: still the widget's press
    Step();
    EXPECT_EQ(Count<OnScreenHold>(), 0u);
    Up({400.0f, 400.0f});
    Step();
    EXPECT_EQ(Count<OnScreenTapUp>(), 1u) << "the release still ends what the screen started";

    Down({400.0f, 400.0f});  // beside the widget
    Step();
    EXPECT_EQ(Count<OnScreenTapDown>(), 1u);
    EXPECT_EQ(Count<OnScreenHold>(), 1u);
    Move({100.0f, 50.0f});  // dragged over it: still the screen's press
    Step();
    EXPECT_EQ(Count<OnScreenHold>(), 1u);
}

}  // namespace
}  // namespace shared_test
