// Screen labels that follow a point of the world.
#include "platform/ui/world_point_anchor.h"

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/render/render_components.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/runtime_fixture.h"

namespace platform {
namespace {

class WorldPointAnchorTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Run().GetInput().SetScreenSize({540, 960});
        cameraObject = &AddObject("Camera");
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
        const glm::vec4 screen = rect->ScreenRect();
        return {screen.x + screen.z / 2, screen.y + screen.w / 2};
    }

    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    SceneObject* pad = nullptr;
    SceneObject* label = nullptr;
    RectTransform* rect = nullptr;
    WorldPointAnchor* anchor = nullptr;
};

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
    glm::vec3 expected = camera->WorldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(LabelCentre().y, expected.y, 0.5f);

    SceneObject& other = AddObject("Other");
    other.GetTransform().SetPosition({4, 0, 2});
    anchor->target = Ref<SceneObject>(&other);
    anchor->worldOffset = {0, 0, 0};
    Frame();
    expected = camera->WorldToScreenPoint({4, 0, 2});
    EXPECT_NEAR(LabelCentre().x, expected.x, 0.5f);
}

TEST_F(WorldPointAnchorTest, PointsBehindTheCameraPushTheLabelOffScreenAndALostCameraLeavesIt) {
    pad->GetTransform().SetPosition({0, 10, -20});
    Frame();
    EXPECT_LT(rect->ScreenRect().x, -1000.0f);

    pad->GetTransform().SetPosition({0, 0, 0});
    Frame();
    const glm::vec2 placed = LabelCentre();
    Run().Scenes().Destroy(*cameraObject);
    pad->GetTransform().SetPosition({5, 0, 5});
    Frame();
    Frame();
    EXPECT_NEAR(LabelCentre().x, placed.x, 1e-3f);
}

}  // namespace
}  // namespace platform
