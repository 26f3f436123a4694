// Screen labels that follow a point of the world.
#include "platform/ui/world_point_anchor.h"

#include <gtest/gtest.h>

#include "platform/app/time.h"
#include "platform/core/math.h"
#include "platform/render/render_components.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hud_area.h"
#include "platform/ui/rect_transform.h"
#include "support/runtime_fixture.h"

namespace platform {
namespace {

// Checks that a label follows a world point as the camera projects it, and that it fades when it
// would be cut off or covered. SetUp builds the camera and a pad whose canvas holds the label; the
// tests then move the pad or change the HUD, run frames, and read the label's rectangle or its
// group's alpha. One frame is enough to check a position, while a finished fade needs many.
// LabelFadeTest reuses this setup and adds a HUD bar and a way back from a screen pixel to the
// ground.
class WorldPointAnchorTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The pixel numbers in the tests rest on this size: the middle is (270, 480) and the right
        // edge is at 540.
        Run().GetInput().SetScreenSize({540, 960});
        cameraObject = &AddObject("Camera");
        // Ten up and ten back with a 45 degree tilt aims the camera straight at the world origin,
        // so a pad at the origin appears in the middle of the screen.
        cameraObject->GetTransform().SetPosition({0, 10, -10});
        cameraObject->GetTransform().SetRotation(QuatFromEuler({45, 0, 0}));
        camera = &cameraObject->AddComponent<Camera>();
        // A pad in the world with its own canvas and a label on it.
        pad = &AddObject("Pad");
        SceneObject& canvasObject = pad->AddChild(std::make_unique<SceneObject>("Canvas"));
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        label = &canvasObject.AddChild(std::make_unique<SceneObject>("Label"));
        rect = &label->AddComponent<RectTransform>();
        rect->sizeDelta = {200, 80};
        anchor = &label->AddComponent<WorldPointAnchor>();
    }
    // The label's centre in screen pixels.
    glm::vec2 LabelCentre() const {
        // ScreenRect holds a corner in x and y and the size in z and w, so half the size is added
        // to reach the centre.
        const glm::vec4 screen = rect->ScreenRect();
        return {screen.x + screen.z / 2, screen.y + screen.w / 2};
    }

    // Plain pointers that own nothing; the child objects are handed over to their parents in
    // SetUp.
    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    SceneObject* pad = nullptr;
    SceneObject* label = nullptr;
    RectTransform* rect = nullptr;
    WorldPointAnchor* anchor = nullptr;
};

// No target is set, so the anchor has to follow the pad, which is two levels above the label.
TEST_F(WorldPointAnchorTest, TheLabelSitsWhereTheCameraSeesItsObjectEveryFrame) {
    const glm::vec3 places[] = {{0, 0, 0}, {3, 0, 4}, {-2, 1, 1}};
    for (const glm::vec3& place : places) {
        pad->GetTransform().SetPosition(place);
        Frame();
        const glm::vec3 expected = camera->WorldToScreenPoint(place);
        EXPECT_NEAR(LabelCentre().x, expected.x, 0.5f);
        EXPECT_NEAR(LabelCentre().y, expected.y, 0.5f);
    }
}

TEST_F(WorldPointAnchorTest, AnOffsetOrAnExplicitTargetMoveTheAnchorPoint) {
    anchor->worldOffset = {0, 2, 0};
    Frame();
    // Raising the point leaves it on the camera's vertical centre plane, so only the screen's y
    // can show the offset.
    glm::vec3 expected = camera->WorldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(LabelCentre().y, expected.y, 0.5f);

    SceneObject& other = AddObject("Other");
    other.GetTransform().SetPosition({4, 0, 2});
    // The target stands at x = 4 while the pad stays at x = 0, so the screen's x tells which of
    // the two is followed.
    anchor->target = Ref<SceneObject>(&other);
    anchor->worldOffset = {0, 0, 0};
    Frame();
    expected = camera->WorldToScreenPoint({4, 0, 2});
    EXPECT_NEAR(LabelCentre().x, expected.x, 0.5f);
}

TEST_F(WorldPointAnchorTest, PointsBehindTheCameraPushTheLabelOffScreenAndALostCameraLeavesIt) {
    // The camera stands at z = -10 and looks towards larger z, so this point at its own height is
    // behind it.
    pad->GetTransform().SetPosition({0, 10, -20});
    Frame();
    EXPECT_LT(rect->ScreenRect().x, -1000.0f);

    pad->GetTransform().SetPosition({0, 0, 0});
    Frame();
    const glm::vec2 placed = LabelCentre();
    Run().Scenes().Destroy(*cameraObject);
    // Following this move would shift the label sideways, so an unchanged x shows that it kept its
    // last place.
    pad->GetTransform().SetPosition({5, 0, 5});
    Frame();
    Frame();
    EXPECT_NEAR(LabelCentre().x, placed.x, 1e-3f);
}

// Where the label would end up, and whether it should be seen there.
struct BlockCase {
    const char* name;
    glm::vec2 shift;  // screen pixels from the middle; the label is 100 x 40 pixels on screen
    bool hudOn;
    bool seen;
    // GoogleTest finds this overload by argument lookup and shows the row's name in failure
    // messages instead of its bytes.
    friend void PrintTo(const BlockCase& row, std::ostream* os) { *os << row.name; }
};

class LabelFadeTest : public WorldPointAnchorTest, public ::testing::WithParamInterface<BlockCase> {
protected:
    // A wallet-like HUD bar across the top 60 pixels of the screen's own canvas.
    void AddHud() {
        SceneObject& canvasObject = AddObject("Screen");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        hud = &canvasObject.AddChild(std::make_unique<SceneObject>("Wallet"));
        RectTransform& bar = hud->AddComponent<RectTransform>();
        // The anchors stretch the bar over the full width and the top pivot hangs it from the
        // upper edge, so a larger height grows downwards only.
        bar.anchorMin = {0.0f, 1.0f};
        bar.anchorMax = {1.0f, 1.0f};
        bar.pivot = {0.5f, 1.0f};
        bar.sizeDelta = {0.0f, 120.0f};
        hud->AddComponent<HudArea>();
    }
    // The world point that puts the label's centre at `screen`.
    glm::vec3 WorldAt(glm::vec2 screen) {
        const Ray ray = camera->ScreenPointToRay(screen);
        // Solves origin.y + t * direction.y = 0 for the ground plane y = 0; the ray must not be
        // level, or the division has no finite result.
        return ray.GetPoint(-ray.origin.y / ray.direction.y);
    }
    // A label without a group has not been faded, so it counts as fully opaque.
    float Alpha() const {
        const CanvasGroup* group = label->GetComponent<CanvasGroup>();
        return group != nullptr ? group->alpha : 1.0f;
    }

    // Null until AddHud runs, so a test has to call that before it touches the bar.
    SceneObject* hud = nullptr;
};

TEST_P(LabelFadeTest, ALabelCutByTheEdgeOrOverTheHudFadesOutAndComesBackWhenClear) {
    const BlockCase& row = GetParam();
    AddHud();
    hud->SetActive(row.hudOn);
    pad->GetTransform().SetPosition(WorldAt(glm::vec2(270, 480) + row.shift));
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(), row.seen ? 1.0f : 0.0f);
    EXPECT_EQ(anchor->Blocked(), !row.seen);

    pad->GetTransform().SetPosition(WorldAt({270, 480}));
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "clear again in the middle";
}

// With y counted upwards, a shift of 440 puts the label at 900 to 940, under the bar's 900 to 960.
// A shift of 240 to the right spans 460 to 560 and crosses 540, while 215 ends at 535. The row
// names become test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Places, LabelFadeTest,
    ::testing::Values(BlockCase{"Middle", {0, 0}, true, true},
                      BlockCase{"UnderTheHud", {0, 440}, true, false},
                      BlockCase{"WhereAHiddenHudWouldBe", {0, 440}, false, true},
                      BlockCase{"CutByTheRightEdge", {240, 0}, true, false},
                      BlockCase{"JustInsideTheRightEdge", {215, 0}, true, true},
                      BlockCase{"CutByTheBottom", {0, -470}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A label that stands still is judged again when the HUD changes under it.
TEST_F(LabelFadeTest, AStillLabelFadesWhenTheHudComesOverItAndBackWhenItLeaves) {
    struct Case {
        const char* name;
        void (*cover)(SceneObject& hud, bool over);
    };
    const Case cases[] = {
        {"the bar grows down over it",
         [](SceneObject& hud, bool over) {
             // 1200 units are 600 pixels, so the bar reaches down to y = 360 and covers the label
             // at 460 to 500; 120 units stop at 900, well clear of it.
             RectTransform::Of(hud)->sizeDelta = {0.0f, over ? 1200.0f : 120.0f};
         }},
        {"the bar is switched on over it",
         [](SceneObject& hud, bool over) {
             // The height stays at 1200 both ways, so only the active flag decides whether the
             // label is covered.
             RectTransform::Of(hud)->sizeDelta = {0.0f, 1200.0f};
             hud.SetActive(over);
         }},
    };
    AddHud();
    pad->GetTransform().SetPosition(WorldAt({270, 480}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.cover(*hud, false);
        Frames(30);
        ASSERT_FLOAT_EQ(Alpha(), 1.0f);
        c.cover(*hud, true);
        Frames(30);
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
        c.cover(*hud, false);
        Frames(30);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    }
}

TEST_F(WorldPointAnchorTest, TheFadeRunsInRealTimeAndCanBeSwitchedOff) {
    pad->GetTransform().SetPosition({0, 10, -20});  // behind the camera: off screen
    // With game time stopped, a fade driven by scaled time would never move.
    Time::SetTimeScale(0.0f);
    Frames(3);
    const CanvasGroup* group = label->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr) << "a group is added to fade through";
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_LT(group->alpha, 1.0f) << "fading with the game held still";
    EXPECT_GT(group->alpha, 0.0f) << "over 0.15 s, not at once";
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    Time::SetTimeScale(1.0f);

    // The pad is still behind the camera, so the label would fade again if the switch were
    // ignored. Alpha is put back to 1 by hand because the earlier fade left it at 0.
    anchor->fadeWhenBlocked = false;
    label->GetComponent<CanvasGroup>()->alpha = 1.0f;
    Frames(10);
    EXPECT_FLOAT_EQ(label->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

}  // namespace
}  // namespace platform
