#include "platform/ui/ui_world.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/runtime_fixture.h"

namespace platform {
namespace {

// A portrait screen half the reference size: one canvas unit is half a pixel.
class UIWorldTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Run().GetInput().SetScreenSize({540, 960});
        canvasObject = &AddObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = &canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
    }
    // A widget with a rectangle placed by anchors, size and position (canvas units).
    SceneObject& Widget(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
        SceneObject& object = parent.AddChild(std::make_unique<SceneObject>(name));
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = size;
        rect.anchoredPosition = position;
        return object;
    }
    void Press(glm::vec2 at) {
        Run().GetInput().Queue({PointerEvent::Type::Down, at});
        Frame();
    }
    void Release(glm::vec2 at) {
        Run().GetInput().Queue({PointerEvent::Type::Up, at});
        Frame();
    }

    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UIWorldTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->CanvasSize(), glm::vec2(1080, 1920));
    Run().GetInput().SetScreenSize({1080, 1080});  // square: between width and height match
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(1.0f * 0.5625f), 1e-4f);
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
}

TEST_F(UIWorldTest, RectanglesFollowAnchorsPivotsAndSizes) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec4 expected;  // canvas units: x, y, width, height
    };
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {490, 935, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20, 20, 1040, 1880}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 200}, {0, 30, 1080, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Widget(*canvasObject, c.name, {0, 0}, {0, 0});
        auto* rect = object.GetComponent<RectTransform>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->anchoredPosition = c.position;
        rect->sizeDelta = c.size;
        glm::vec4 r = rect->CanvasRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.z, c.expected.z, 1e-3f);
        EXPECT_NEAR(r.w, c.expected.w, 1e-3f);
        EXPECT_EQ(rect->ScreenRect(), r * 0.5f);
    }
}

TEST_F(UIWorldTest, ScreenPointsConvertToPointsAroundThePivot) {
    SceneObject& panel = Widget(*canvasObject, "Panel", {0, 0}, {400, 200}, {300, 200});
    glm::vec2 local;
    ASSERT_TRUE(panel.GetComponent<RectTransform>()->ScreenPointToLocalPoint({150, 100}, local));
    EXPECT_EQ(local, glm::vec2(0, 0)) << "the pivot sits at (300, 200) canvas = (150, 100) px";
    ASSERT_TRUE(panel.GetComponent<RectTransform>()->ScreenPointToLocalPoint({160, 90}, local));
    EXPECT_EQ(local, glm::vec2(20, -20));
}

TEST_F(UIWorldTest, TheTopmostRaycastTargetTakesTheClick) {
    SceneObject& back = Widget(*canvasObject, "Back", {0.5f, 0.5f}, {400, 400});
    back.AddComponent<Image>();
    auto& backButton = back.AddComponent<Button>();
    SceneObject& front = Widget(*canvasObject, "Front", {0.5f, 0.5f}, {200, 200});
    front.AddComponent<Image>();
    auto& frontButton = front.AddComponent<Button>();
    int backClicks = 0, frontClicks = 0;
    backButton.AddListener([&] { ++backClicks; });
    frontButton.AddListener([&] { ++frontClicks; });

    const glm::vec2 centre(270, 480), edge(270 + 80, 480);
    Press(centre);
    EXPECT_TRUE(frontButton.IsPressed());
    Release(centre);
    Press(edge);  // outside the front widget, inside the back one
    Release(edge);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    Press(centre);
    Release(edge);  // released elsewhere: no click
    EXPECT_EQ(frontClicks, 1);
    EXPECT_FALSE(frontButton.IsPressed());
}

TEST_F(UIWorldTest, BlockersAndSwitchesDecideWhoGetsThePointer) {
    SceneObject& panel = Widget(*canvasObject, "Panel", {0.5f, 0.5f}, {400, 400});
    panel.AddComponent<Image>();
    auto& button = panel.AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    const glm::vec2 centre(270, 480);
    auto tap = [&] {
        Press(centre);
        Release(centre);
    };

    SceneObject& cover = Widget(*canvasObject, "Cover", {0.5f, 0.5f}, {600, 600});
    auto& coverImage = cover.AddComponent<Image>();
    tap();
    EXPECT_EQ(clicks, 0) << "a widget on top takes the touch even without a handler";
    coverImage.raycastTarget = false;
    tap();
    EXPECT_EQ(clicks, 1);

    auto& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    tap();
    EXPECT_EQ(clicks, 1) << "a fading group can switch buttons off";
    group.interactable = true;
    group.blocksRaycasts = false;
    tap();
    EXPECT_EQ(clicks, 1) << "or make the hierarchy ignore touches";
    group.blocksRaycasts = true;
    canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    tap();
    EXPECT_EQ(clicks, 1) << "a canvas without its raycaster ignores touches";
    canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    button.interactable = false;
    tap();
    EXPECT_EQ(clicks, 1);
    button.interactable = true;
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIWorldTest, DrawItemsComeInCanvasThenHierarchyOrderWithGroupAlpha) {
    SceneObject& panel = Widget(*canvasObject, "Panel", {0.5f, 0.5f}, {400, 400});
    panel.AddComponent<Image>().color = Color{1, 0, 0, 1};
    SceneObject& label = Widget(panel, "Label", {0.5f, 0.5f}, {300, 100});
    label.AddComponent<Text>().text = "Hi";
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    SceneObject& hidden = Widget(*canvasObject, "Hidden", {0.5f, 0.5f}, {10, 10});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);

    SceneObject& overlayObject = AddObject("Overlay");
    overlayObject.AddComponent<RectTransform>();
    overlayObject.AddComponent<Canvas>().sortOrder = -1;
    Widget(overlayObject, "Under", {0.5f, 0.5f}, {10, 10}).AddComponent<Image>();

    std::vector<UIDrawItem> items = Run().UI().CollectDrawItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].image->GetObject().Name(), "Under") << "lower sort order draws first";
    EXPECT_EQ(items[1].image->GetObject().Name(), "Panel");
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    EXPECT_EQ(items[2].kind, UIDrawItem::Kind::Text);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.5f) << "the group fades children too";
    EXPECT_EQ(items[1].rect, glm::vec4(170, 380, 200, 200)) << "in screen pixels";
}

TEST_F(UIWorldTest, SlidersShowAndTakeTheirValue) {
    SceneObject& sliderObject = Widget(*canvasObject, "Slider", {0.5f, 0.5f}, {800, 100});
    sliderObject.AddComponent<Image>();
    SceneObject& fill = Widget(sliderObject, "Fill", {0, 0}, {0, 0});
    auto& slider = sliderObject.AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(fill.GetComponent<RectTransform>());
    slider.SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.25f);
    slider.SetValue(3.0f);
    EXPECT_FLOAT_EQ(slider.value, 1.0f) << "clamped";

    // The slider spans 140..540 canvas units = 70..470 px horizontally.
    Press({70 + 300, 480});
    EXPECT_NEAR(slider.value, 0.75f, 1e-4f);
    Run().GetInput().Queue({PointerEvent::Type::Move, {70 + 100, 480}});
    Frame();
    EXPECT_NEAR(slider.value, 0.25f, 1e-4f) << "dragging sets the value";
}

}  // namespace
}  // namespace platform
