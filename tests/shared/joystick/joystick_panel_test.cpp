/*
 * Checks that the joystick panel draws what the joystick systems compute. The fixture builds a
 * canvas with the panel, its body, frame and handle by hand, then Start builds the input and
 * joystick groups and registers the panel on a screen entity. Pointer events go through Step, and
 * the tests read back whether the body is active and where the frame and handle stand. Screen
 * size, canvas unit and pointer position share one scale, so the expected positions are plain
 * pixel sums.
 */
#include "shared/joystick/joystick_panel.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "shared/input/input_test_support.h"
#include "shared/input/user_input_systems.h"
#include "shared/joystick/joystick_provider.h"

namespace shared_test {
namespace {

using Modules::Shared::JoystickConfig;
using Modules::Shared::JoystickPanel;
using Modules::Shared::JoystickPanelView;

// A full-screen canvas (one canvas unit per pixel) with a joystick panel over all of it: a body,
// a 260-unit frame anchored at the lower-left corner and a handle in the frame.
class JoystickPanelTest : public SystemsFixture {
protected:
    void SetUp() override {
        SystemsFixture::SetUp();
        // The config is made here, while the groups are built only in Start, so a test can change
        // Config() in between.
        joystick.joystickConfig.asset = std::make_shared<JoystickConfig>();
        Run().GetInput().SetScreenSize({1080.0f, 1920.0f});
        platform::SceneObject& canvas = AddObject("Canvas");
        canvas.AddComponent<platform::RectTransform>();
        canvas.AddComponent<platform::Canvas>();
        platform::SceneObject& panelObject = Child(canvas, "Joystick");
        Stretch(panelObject);
        panel = &panelObject.AddComponent<JoystickPanel>();
        body = &Child(panelObject, "Body");
        Stretch(*body);
        platform::SceneObject& frameObject = Child(*body, "Frame");
        frame = &frameObject.AddComponent<platform::RectTransform>();
        frame->anchorMin = frame->anchorMax = {0.0f, 0.0f};
        frame->sizeDelta = {260.0f, 260.0f};
        handle = &Child(frameObject, "Handle").AddComponent<platform::RectTransform>();
        handle->sizeDelta = {120.0f, 120.0f};
        // The panel was assembled in code, so its references are filled in by hand. This has to
        // come before Start, where Init already hides the body.
        panel->JoystickBody = platform::Ref<platform::SceneObject>(body);
        panel->Frame = platform::Ref<platform::RectTransform>(frame);
        panel->Handle = platform::Ref<platform::RectTransform>(handle);
        screen = world.NewEntity();
    }
    JoystickConfig& Config() { return *joystick.joystickConfig.asset; }
    void Start() {
        // The input provider comes first, so its group runs before the joystick group and the
        // joystick sees a press in the same Step.
        Build({&input, &joystick});
        panel->Init(world, screen);
    }
    static platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name) {
        return parent.AddChild(std::make_unique<platform::SceneObject>(name));
    }
    static void Stretch(platform::SceneObject& object) {
        object.AddComponent<platform::RectTransform>().StretchOverParent();
    }
    glm::vec2 FrameCentre() const {
        // The rectangle is a corner in x and y and a size in z and w, so half the size is added to
        // reach the centre.
        const glm::vec4 rect = frame->ScreenRect();
        return {rect.x + rect.z / 2.0f, rect.y + rect.w / 2.0f};
    }

    Modules::Shared::UserInputSystems input;
    Modules::Shared::JoystickProvider joystick;
    JoystickPanel* panel = nullptr;
    platform::SceneObject* body = nullptr;
    platform::RectTransform* frame = nullptr;
    platform::RectTransform* handle = nullptr;
    platform::ecs::Entity screen;
};

TEST_F(JoystickPanelTest, InitRegistersThePanelOnTheScreenAndHidesTheBody) {
    Start();
    ASSERT_TRUE(world.Has<JoystickPanelView>(screen));
    EXPECT_EQ(world.Get<JoystickPanelView>(screen).View.Get(), panel);
    EXPECT_FALSE(body->ActiveSelf());
}

TEST_F(JoystickPanelTest, TheBodyShowsAtThePressFollowsWithTheHandleAndHidesOnRelease) {
    // With half the range the handle travels 64 pixels at most, which tells the handle's offset
    // apart from the pointer's.
    Config().HandleRange = 0.5f;
    Start();
    Step();
    EXPECT_FALSE(body->ActiveSelf());

    Down({300, 400});
    Step();
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(frame->anchoredPosition, glm::vec2(300, 400));
    EXPECT_EQ(FrameCentre(), glm::vec2(300, 400));
    EXPECT_EQ(handle->anchoredPosition, glm::vec2(0, 0));

    // 64 pixels right of the press is 64 / 128 = 0.5 of the radius, so the handle moves 0.5 x 0.5
    // x 128 = 32.
    Move({364, 400});
    Step();
    EXPECT_EQ(handle->anchoredPosition, glm::vec2(32, 0)) << "Input 0.5 x range 0.5 x radius 128";
    EXPECT_EQ(frame->anchoredPosition, glm::vec2(300, 400)) << "a fixed joystick stays put";
    // 600 pixels above the press is far outside the radius. The input is cut to 1, and the handle
    // stops at 1 x 0.5 x 128 = 64.
    Move({300, 1000});
    Step();
    EXPECT_EQ(handle->anchoredPosition, glm::vec2(0, 64)) << "at the rim";

    Up({300, 1000});
    Step();
    EXPECT_FALSE(body->ActiveSelf());
}

TEST_F(JoystickPanelTest, AHeldPointerShowsAHiddenBodyWherePointerIs) {
    Start();
    Down({300, 400});
    Step();
    body->SetActive(false);  // as if the press had been missed
    // The pointer has moved since the press, so the check can tell the pointer's position from the
    // press point {300, 400}.
    Move({350, 450});
    Step();
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(frame->anchoredPosition, glm::vec2(350, 450));
}

TEST_F(JoystickPanelTest, ADynamicFrameFollowsTheTrailingCentre) {
    Config().isDynamic = true;
    Config().MoveThreshold = 1.0f;
    Start();
    Down({300, 400});
    Step();
    // The pointer is three radii from the press and the threshold is one, so the centre moves the
    // two radii between, from 300 to 556. The handle stays one radius from it, at 128.
    Move({300 + 3 * 128, 400});
    Step();
    EXPECT_EQ(frame->anchoredPosition, glm::vec2(300 + 2 * 128, 400));
    EXPECT_EQ(handle->anchoredPosition, glm::vec2(128, 0));
}

TEST_F(JoystickPanelTest, ADisabledJoystickNeverShows) {
    Config().isEnabled = false;
    Start();
    // Init hid the body, so it is shown again here. Otherwise the check would pass even if the
    // panel did nothing.
    body->SetActive(true);
    Down({300, 400});
    Step();
    EXPECT_FALSE(body->ActiveSelf());
    Move({400, 400});
    Step();
    EXPECT_FALSE(body->ActiveSelf());
}

TEST_F(JoystickPanelTest, TheFrameIsCentredOnThePressWhereverItIsAnchored) {
    Start();
    // The offset to write depends on the anchor. In the 1080 x 1920 parent, a frame anchored at
    // {1, 1} needs 250 - 1080 = -830 and 700 - 1920 = -1220 to be centred on {250, 700}.
    const glm::vec2 anchors[] = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {1, 0}};
    for (glm::vec2 anchor : anchors) {
        SCOPED_TRACE(testing::Message() << "anchor " << anchor.x << ", " << anchor.y);
        frame->anchorMin = frame->anchorMax = anchor;
        // Called directly, without a press, so only the placement is under test.
        panel->MoveFrame({250, 700});
        const glm::vec2 centre = FrameCentre();
        EXPECT_NEAR(centre.x, 250.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 700.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace shared_test
