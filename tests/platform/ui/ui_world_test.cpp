/*
 * Checks the UI from layout to input: rectangles computed from anchors, pointer events handed to
 * widgets, draw items gathered in order, and positions that stay right after a change. The base
 * fixture puts a canvas with a raycaster on a small screen, and Widget hangs rectangles under it.
 * Press and Release queue one pointer event and run one frame, since the tests see queued input
 * take effect once a frame runs. The layout tests read a tree, change it and compare it with a
 * tree built afterwards, so a stale result would show up as a difference.
 */
#include "platform/ui/ui_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "support/runtime_fixture.h"

namespace platform {
namespace {

// A portrait screen half the reference size: one canvas unit is half a pixel.
class UIWorldTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The canvas is 1080 by 1920 units, exactly twice this screen in both directions, so the
        // scale is 0.5 however width and height are weighted.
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
        // With both anchors at one point, sizeDelta is the size itself. With the anchors apart it
        // is added to the distance between them, which is why a stretched rectangle takes a
        // negative one for its margins.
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
    // The width alone would give 1080 / 1080 = 1 and the height 1080 / 1920 = 0.5625. The default
    // weighting takes their geometric mean, 0.75; a weight of 0 follows the width only.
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
    // The anchor point plus the position is where the pivot sits, with y pointing up. Centred:
    // (540, 960) less half the size is (490, 935). Top right: the corner (1080, 1920) moved by
    // (-10, -20) is the rectangle's upper right, so x = 1070 - 100 and y = 1900 - 50. Stretched:
    // 1080 - 40 = 1040 wide, with 20 left over on either side. The bottom band stretches in width
    // only, and its pivot on the lower edge puts that edge at y = 30.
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
    // Ten pixels right and ten down are 20 canvas units each, and down is negative.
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

    // The front widget reaches 50 px from the centre and the back one 100 px, so a point 80 px out
    // hits the back one alone.
    const glm::vec2 centre(270, 480), edge(270 + 80, 480);
    Press(centre);
    EXPECT_TRUE(frontButton.IsPressed());
    Release(centre);
    Press(edge);  // outside the front widget, inside the back one
    Release(edge);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // A click needs the press and the release on the same widget. The release must still end the
    // pressed state, even though it happens elsewhere.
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

    // A later sibling lies on top of an earlier one. This cover is also larger than the panel, so
    // the button cannot be reached while the cover takes raycasts.
    SceneObject& cover = Widget(*canvasObject, "Cover", {0.5f, 0.5f}, {600, 600});
    auto& coverImage = cover.AddComponent<Image>();
    tap();
    EXPECT_EQ(clicks, 0) << "a widget on top takes the touch even without a handler";
    coverImage.raycastTarget = false;
    tap();
    EXPECT_EQ(clicks, 1);

    // Each switch below is put back before the next one is tried, so every tap that fails has a
    // single cause. The last tap clicks again, which shows that nothing was left switched off.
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
    // Created last but sorted below the other canvas, so the order of creation cannot pass for the
    // sort order.
    overlayObject.AddComponent<Canvas>().sortOrder = -1;
    Widget(overlayObject, "Under", {0.5f, 0.5f}, {10, 10}).AddComponent<Image>();

    // The inactive widget yields no item, and the group on the panel yields none of its own but
    // halves the alpha of the panel's image and of the label under it. That leaves three: one
    // image from the overlay, then the panel's image, then the label's text.
    std::vector<UIDrawItem> items = Run().UI().CollectDrawItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].image->GetObject().Name(), "Under") << "lower sort order draws first";
    EXPECT_EQ(items[1].image->GetObject().Name(), "Panel");
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    EXPECT_EQ(items[2].kind, UIDrawItem::Kind::Text);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.5f) << "the group fades children too";
    // In canvas units the panel starts at (540 - 200, 960 - 200) = (340, 760) and is 400 wide and
    // high; half of each gives the pixels.
    EXPECT_EQ(items[1].rect, glm::vec4(170, 380, 200, 200)) << "in screen pixels";
}

TEST_F(UIWorldTest, SlidersShowAndTakeTheirValue) {
    SceneObject& sliderObject = Widget(*canvasObject, "Slider", {0.5f, 0.5f}, {800, 100});
    sliderObject.AddComponent<Image>();
    SceneObject& fill = Widget(sliderObject, "Fill", {0, 0}, {0, 0});
    auto& slider = sliderObject.AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(fill.GetComponent<RectTransform>());
    slider.SetValue(0.25f);
    // The value is shown by moving the fill's right anchor, so at 0.25 the fill ends a quarter of
    // the way along the slider.
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.25f);
    slider.SetValue(3.0f);
    EXPECT_FLOAT_EQ(slider.value, 1.0f) << "clamped";

    // The slider spans 140..540 canvas units = 70..470 px horizontally.
    Press({70 + 300, 480});
    // The slider is 800 canvas units wide, which is 400 px, and starts at x = 70 px. A press 300
    // px along it gives 300 / 400 = 0.75.
    EXPECT_NEAR(slider.value, 0.75f, 1e-4f);
    // The pointer is still down from the press, so this move drags: 100 / 400 = 0.25.
    Run().GetInput().Queue({PointerEvent::Type::Move, {70 + 100, 480}});
    Frame();
    EXPECT_NEAR(slider.value, 0.25f, 1e-4f) << "dragging sets the value";
}

// A panel with a label in its top-left corner and a badge on the label, and a second panel the
// label can move to.
struct Tree {
    SceneObject* panel = nullptr;
    SceneObject* label = nullptr;
    SceneObject* badge = nullptr;
    SceneObject* other = nullptr;
};

// Everything a rectangle answers about where it is.
struct Reading {
    glm::vec4 layout{0.0f}, canvas{0.0f}, screen{0.0f};
    float visualScale = 0.0f;
    // The comparison is exact, with no tolerance, so a changed tree and a fresh one have to arrive
    // at the very same numbers.
    bool operator==(const Reading&) const = default;
};

class UILayoutTest : public UIWorldTest {
protected:
    Tree BuildTree(const std::string& name) {
        Tree tree;
        tree.panel = &Widget(*canvasObject, name + " panel", {0.5f, 0.5f}, {400, 300}, {50, 80});
        tree.label = &Widget(*tree.panel, "label", {0, 1}, {200, 100}, {120, -60});
        tree.badge = &Widget(*tree.label, "badge", {0.5f, 0.5f}, {80, 40}, {10, 0});
        tree.other = &Widget(*canvasObject, name + " other", {1, 0}, {300, 300}, {-200, 200});
        return tree;
    }
    // Copies the five layout fields and nothing else. The scale belongs to the object's transform,
    // so the test carries it over separately.
    static void CopyFields(const RectTransform& from, RectTransform& to) {
        to.anchorMin = from.anchorMin;
        to.anchorMax = from.anchorMax;
        to.pivot = from.pivot;
        to.anchoredPosition = from.anchoredPosition;
        to.sizeDelta = from.sizeDelta;
    }
    static Reading Read(const SceneObject& object) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        return {rect->LayoutRect(), rect->CanvasRect(), rect->ScreenRect(), rect->VisualScale()};
    }
};

TEST_F(UILayoutTest, RectanglesReadBeforeAChangeReadAfterItAsFreshlyBuiltOnes) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;  // applied to the tree read before
        // True means the reading must differ from the one taken before the change, false that it
        // must be identical.
        bool panelMoves, labelMoves, badgeMoves;
    };
    auto rect = [](SceneObject* object) { return object->GetComponent<RectTransform>(); };
    // A change reaches downwards only: one on the panel moves all three, one on the label spares
    // the panel, one on the badge spares both. The screen size and the reference resolution reach
    // everything through the canvas.
    const std::vector<Case> cases = {
        {"the panel moves", [&](Tree& t) { rect(t.panel)->anchoredPosition += glm::vec2(40, -30); },
         true, true, true},
        {"the panel grows", [&](Tree& t) { rect(t.panel)->sizeDelta += glm::vec2(100, 50); }, true,
         true, true},
        {"the panel is re-anchored",
         [&](Tree& t) {
             rect(t.panel)->anchorMin = rect(t.panel)->anchorMax = {1, 1};
         },
         true, true, true},
        {"the panel is scaled",
         [&](Tree& t) { t.panel->GetTransform().SetLocalScale(glm::vec3(1.5f)); }, true, true,
         true},
        {"only the label moves",
         [&](Tree& t) {
             // Moving the pivot shifts the rectangle although its position and size fields stay
             // the same.
             rect(t.label)->pivot = {0, 1};
         },
         false, true, true},
        {"only the badge is scaled",
         [&](Tree& t) {
             t.badge->GetTransform().SetLocalScale({2, 0.5f, 1});
         },
         false, false, true},
        {"the label moves to the other panel", [&](Tree& t) { t.label->SetParent(t.other); }, false,
         true, true},
        {"the screen turns landscape",
         [&](Tree&) {
             Run().GetInput().SetScreenSize({960, 540});
         },
         true, true, true},
        {"the canvas's reference resolution changes",
         [&](Tree&) {
             canvas->referenceResolution = {720, 1280};
         },
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree read = BuildTree("read");
        // These reads must come before the change: a result stored by a rectangle can go stale
        // only if it was asked for earlier.
        const Reading panelBefore = Read(*read.panel);
        const Reading labelBefore = Read(*read.label);
        const Reading badgeBefore = Read(*read.badge);
        c.change(read);
        Tree fresh = BuildTree("fresh");
        // The change is not run again on the fresh tree; its outcome is copied instead: the
        // label's parent, the scales of the panel and the badge, and the fields of the panel and
        // the label. A new case that alters anything else, such as the badge's fields, must have
        // that copied here too. Canvas and screen are shared by both trees.
        if (read.label->Parent() == read.other) {
            fresh.label->SetParent(fresh.other);
        }
        fresh.panel->GetTransform().SetLocalScale(read.panel->GetTransform().LocalScale());
        fresh.badge->GetTransform().SetLocalScale(read.badge->GetTransform().LocalScale());
        for (auto [from, to] : {std::pair{read.panel, fresh.panel}, {read.label, fresh.label}}) {
            CopyFields(*rect(from), *rect(to));
        }

        EXPECT_EQ(Read(*read.panel), Read(*fresh.panel));
        EXPECT_EQ(Read(*read.label), Read(*fresh.label));
        EXPECT_EQ(Read(*read.badge), Read(*fresh.badge));
        // Equality with the fresh tree alone would also hold for a change that had no effect, so
        // each reading is compared with the earlier one as well.
        EXPECT_EQ(Read(*read.panel) != panelBefore, c.panelMoves);
        EXPECT_EQ(Read(*read.label) != labelBefore, c.labelMoves);
        EXPECT_EQ(Read(*read.badge) != badgeBefore, c.badgeMoves);

        // The labels and badges go with whichever panel holds them. The frame then lets the
        // destruction finish, and the screen and the reference resolution are reset, so that the
        // next case starts from the same state.
        for (SceneObject* object : {read.panel, read.other, fresh.panel, fresh.other}) {
            Run().Scenes().Destroy(*object);
        }
        Frame();
        Run().GetInput().SetScreenSize({540, 960});
        canvas->referenceResolution = {1080, 1920};
    }
}

TEST_F(UILayoutTest, AMovedParentMovesItsChildByTheSameAmount) {
    Tree tree = BuildTree("tree");
    const glm::vec4 before = tree.badge->GetComponent<RectTransform>()->ScreenRect();
    // The badge is two levels below the panel, so the shift has to pass through the label. (100,
    // -40) canvas units become (50, -20) px, while the size does not change.
    tree.panel->GetComponent<RectTransform>()->anchoredPosition += glm::vec2(100, -40);
    const glm::vec4 after = tree.badge->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(after, before + glm::vec4(50, -20, 0, 0)) << "half a pixel per canvas unit";
}

// Counts the drags it is sent.
class DragCounter final : public SceneComponent, public IPointerDragHandler {
public:
    void OnPointerDrag(const PointerEventData&) override { ++drags; }
    int drags = 0;
};

TEST_F(UIWorldTest, ThePointerLooksForWidgetsOnlyOnFramesWhereItActs) {
    SceneObject& panel = Widget(*canvasObject, "Panel", {0.5f, 0.5f}, {400, 400});
    panel.AddComponent<Image>();
    auto& button = panel.AddComponent<Button>();
    auto& dragging = panel.AddComponent<DragCounter>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    const UIWorld& ui = Run().UI();
    const glm::vec2 centre(270, 480);
    Frame();
    struct Step {
        const char* name;
        std::function<void()> act;
        size_t raycasts;  // during the step
        int drags;        // after it
    };
    // Raycasts are counted per step, drags as a running total. While the pointer is held still,
    // the pressed widget gets a drag on both frames without a new search. The move costs one
    // search and brings the third drag; the release costs one search and brings none.
    const std::vector<Step> steps = {
        {"idle frames", [&] { Frames(3); }, 0, 0},
        {"a press", [&] { Press(centre); }, 1, 0},
        {"held still", [&] { Frames(2); }, 0, 2},
        {"a move",
         [&] {
             // Five pixels keep the pointer on the panel, which reaches 100 px from its centre, so
             // the release can still count as a click.
             Run().GetInput().Queue({PointerEvent::Type::Move, centre + glm::vec2(5, 0)});
             Frame();
         },
         1, 3},
        {"the release", [&] { Release(centre); }, 1, 3},
        {"idle again", [&] { Frames(3); }, 0, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const size_t before = ui.PointerRaycasts();
        step.act();
        EXPECT_EQ(ui.PointerRaycasts() - before, step.raycasts);
        EXPECT_EQ(dragging.drags, step.drags);
    }
    EXPECT_EQ(clicks, 1) << "the tap still clicks";
    // The idle frames after the release made no search, so this answer still stems from the
    // release itself.
    EXPECT_TRUE(ui.PointerOverUI()) << "as of the release";
}

}  // namespace
}  // namespace platform
