// The tutorial's step panels and fade: the fade's dark strips around the holes, the fade drawn
// over its siblings and found in the scene container, a panel's show, hide and button, and the
// scroll of a step.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/container/container.h"
#include "game/game_types.h"
#include "game/tutorials/tutorial_fade_component.h"
#include "game/tutorials/tutorial_scroll.h"
#include "game/tutorials/tutorial_step_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "support/runtime_fixture.h"

namespace Modules::MV {
namespace {

// Checks the geometry of the fade as plain numbers, and the fade, step panel and scroll as
// components on scene objects. A strip or hole is a vec4 with its low corner in x, y and its high
// corner in z, w, as fractions of the whole area. Area adds the strips up without allowing for
// overlap, so strips that cover each other fail the area check, while Inside shows that the
// darkness is in the right place. The component tests set the fields by hand, call Init or
// Execute, and then read the scene or the requests left in the world.
float Area(const std::vector<glm::vec4>& strips) {
    float area = 0.0f;
    for (const glm::vec4& s : strips) {
        area += (s.z - s.x) * (s.w - s.y);
    }
    return area;
}

// The comparisons are strict, so a point exactly on a border is outside, even on the seam between
// two strips. Points in the table should therefore stay away from borders.
bool Inside(const std::vector<glm::vec4>& strips, glm::vec2 p) {
    for (const glm::vec4& s : strips) {
        if (p.x > s.x && p.x < s.z && p.y > s.y && p.y < s.w) {
            return true;
        }
    }
    return false;
}

struct StripCase {
    const char* name;
    std::vector<glm::vec4> holes;
    // What is left of the full area of 1 once the holes, cut to the 0 to 1 range, are taken out.
    float darkArea;
    std::vector<glm::vec2> clear;  // points inside holes
    std::vector<glm::vec2> dark;   // points outside them
    // GoogleTest finds this function by its name and prints the row's name in messages instead of
    // its raw contents.
    friend void PrintTo(const StripCase& row, std::ostream* os) { *os << row.name; }
};

// Two holes side by side remove 0.2 x 0.2 = 0.04 and 0.2 x 0.3 = 0.06. The overlapping holes
// remove 0.16 each but share the square from 0.4 to 0.6, so 0.04 is added back and 0.72 stays
// dark. The hole over the edge is cut to 0.5 x 0.2 = 0.1, which leaves 0.9.
const StripCase kStripCases[] = {
    {"NoHoleDarkensAll", {}, 1.0f, {}, {{0.5f, 0.5f}}},
    {"OneHole", {{0.4f, 0.4f, 0.6f, 0.6f}}, 0.96f, {{0.5f, 0.5f}}, {{0.3f, 0.5f}, {0.5f, 0.7f}}},
    {"TwoHolesSideBySide",
     {{0.1f, 0.1f, 0.3f, 0.3f}, {0.6f, 0.2f, 0.8f, 0.5f}},
     1.0f - 0.04f - 0.06f,
     {{0.2f, 0.2f}, {0.7f, 0.4f}},
     {{0.45f, 0.25f}, {0.2f, 0.4f}}},
    {"OverlappingHolesCountOnce",
     {{0.2f, 0.2f, 0.6f, 0.6f}, {0.4f, 0.4f, 0.8f, 0.8f}},
     1.0f - 0.16f - 0.16f + 0.04f,
     {{0.5f, 0.5f}, {0.7f, 0.7f}},
     {{0.7f, 0.3f}}},
    {"AHoleOverTheEdgeIsClamped",
     {{-0.5f, 0.8f, 0.5f, 1.5f}},
     0.9f,
     {{0.1f, 0.9f}},
     {{0.7f, 0.9f}}},
};

class FadeStripsTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(FadeStripsTest, TheStripsDarkenEverythingButTheHoles) {
    const StripCase& row = GetParam();
    const std::vector<glm::vec4> strips = FadeStrips(row.holes);
    // The tolerance allows for float rounding in the sum of the strips.
    EXPECT_NEAR(Area(strips), row.darkArea, 1e-4f);
    for (glm::vec2 p : row.clear) {
        EXPECT_FALSE(Inside(strips, p)) << p.x << ", " << p.y;
    }
    for (glm::vec2 p : row.dark) {
        EXPECT_TRUE(Inside(strips, p)) << p.x << ", " << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Holes, FadeStripsTest, ::testing::ValuesIn(kStripCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TutorialPanelsTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Run();
        RegisterGameTypes();
    }
    platform::ecs::World world{"Panels"};
};

TEST_F(TutorialPanelsTest, TheFadeIsDrawnOverItsSiblingsAndRegistersItself) {
    platform::SceneObject& root = AddObject("UI");
    platform::SceneObject& fadeObject =
        root.AddChild(std::make_unique<platform::SceneObject>("Fade"));
    fadeObject.AddComponent<platform::RectTransform>();
    platform::Image& image = fadeObject.AddComponent<platform::Image>();
    auto& fade = fadeObject.AddComponent<TutorialFadeComponent>();
    // Added after the fade, so the fade is not the last child until the next frame moves it there.
    root.AddChild(std::make_unique<platform::SceneObject>("Panel"));
    Frame();
    EXPECT_EQ(root.Children().back().get(), &fadeObject) << "moved over the later panel";

    fade.Show();
    EXPECT_TRUE(image.Enabled());
    EXPECT_TRUE(fade.Strips().empty()) << "no hole: the image itself darkens everything";
    fade.Hide();
    EXPECT_FALSE(image.Enabled());

    Core::Container container;
    fade.Install(container);
    EXPECT_EQ(&container.Component<TutorialFadeComponent>(), &fade);
}

TEST_F(TutorialPanelsTest, APanelShowsHidesAndItsButtonAsksForTheNextStepOnce) {
    platform::SceneObject& object = AddObject("Step");
    platform::Button& button = object.AddComponent<platform::Button>();
    auto& panel = object.AddComponent<TutorialStepUI>();
    // The fields are filled before Init, which already acts on them: a panel with a tutorial id is
    // hidden there, and one without is left as it is.
    panel._id = TutorialId::CollectResources;
    panel._currentStep = 2;
    panel._nextAction = TutorialNextActions::NextStep;
    panel._toNextStepButton = platform::Ref<platform::Button>(&button);
    int entered = 0;
    int exited = 0;
    panel._onEnter.AddListener([&] { ++entered; });
    panel._onExit.AddListener([&] { ++exited; });
    panel.Init(world, world.NewEntity());
    EXPECT_FALSE(object.ActiveSelf()) << "hidden unless forced";
    EXPECT_EQ(world.GetPool<TutorialStepUIView>().Count(), 1u);

    button.Click();
    EXPECT_EQ(world.GetPool<TutorialShowStep>().Count(), 0u) << "a hidden panel does not listen";
    panel.Show();
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(entered, 1);
    // The first click hides the panel, raises _onExit and leaves the request; the second must do
    // none of this again.
    button.Click();
    button.Click();
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(exited, 1);
    auto& requests = world.GetPool<TutorialShowStep>();
    ASSERT_EQ(requests.Count(), 1u) << "the second click finds no listener";
    const TutorialShowStep& request = requests.Get(requests.Entities()[0]);
    EXPECT_EQ(request.Id, TutorialId::CollectResources);
    // The step after the panel's own: _currentStep is 2, so 3 is asked for, in the same tutorial.
    EXPECT_EQ(request.Step, 3);
}

TEST_F(TutorialPanelsTest, APanelOfNoTutorialIgnoresEverything) {
    platform::SceneObject& object = AddObject("Step");
    // No _id is set, which is what makes this a panel of no tutorial. Even with _forceShow, Init,
    // Hide and OpenNextStep change nothing.
    auto& panel = object.AddComponent<TutorialStepUI>();
    panel._forceShow = true;
    panel.Init(world, world.NewEntity());
    EXPECT_TRUE(object.ActiveSelf()) << "not even hidden";
    panel.Hide();
    panel.OpenNextStep();
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(world.GetPool<TutorialShowStep>().Count(), 0u);
}

TEST_F(TutorialPanelsTest, TheScrollSlidesTheElementToItsHeightFromWhereItIs) {
    platform::SceneObject& object = AddObject("List");
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.anchoredPosition = {30.0f, -200.0f};
    auto& scroll = object.AddComponent<TutorialScroll>();
    scroll._scrollRectElement = platform::Ref<platform::RectTransform>(&rect);
    scroll._targetPositionY = 100.0f;
    scroll._duration = 0.5f;
    scroll.Execute();
    Frame();
    // After one frame the element has left -200 but covered less than 200 of the 300 units to its
    // target.
    EXPECT_GT(rect.anchoredPosition.y, -200.0f);
    EXPECT_LT(rect.anchoredPosition.y, 0.0f) << "no jump at the start";
    // The frames have to outlast the 0.5 s duration; at 1/60 s each, 40 of them last about 0.67 s.
    Frames(40);
    // Only the height is animated, so the sideways position stays at 30.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 30.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 100.0f);
}

}  // namespace
}  // namespace Modules::MV
