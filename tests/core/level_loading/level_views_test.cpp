// The animated loading view and the current-level label.
#include <gtest/gtest.h>

#include "core/level_loading/level_loading_view.h"
#include "core/level_loading/progression_info.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_world.h"
#include "support/runtime_fixture.h"

namespace Modules::Core {
namespace {

// Checks the loading view by the state it leaves in its components: active flag, animator state,
// slider value, raycast result and failure text. The first fixture gives the view an animator and
// a slider without a canvas; the second gives it a canvas group and a failure line and assigns no
// animator, so animation and touch handling are tested apart. The tests call the view's methods
// directly and send the "Disable" event themselves in place of the animation's end. The last
// fixture covers the level label, which reads a static level number that has to be reset after a
// test.
class LoadingViewTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The controller asset has to be on disk before LoadConfig reads it below. Its "Show" and
        // "Hide" states match the state names the view uses unless a test overrides them.
        dir.Write("anim/view.json",
                  R"({"type": "AnimatorController", "defaultState": "Idle",
                      "states": [{"name": "Idle"}, {"name": "Show"}, {"name": "Hide"}]})");
        platform::SceneObject& object = AddObject("View");
        animator = &object.AddComponent<platform::Animator>();
        animator->SetController(platform::AssetRef<platform::AnimatorController>{
            "anim/view", Run().GetAssets().LoadConfig<platform::AnimatorController>("anim/view")});
        slider = &object.AddChild(std::make_unique<platform::SceneObject>("Bar"))
                      .AddComponent<platform::Slider>();
        view = &object.AddComponent<AnimatedLevelLoadingView>();
        view->_animator = platform::Ref<platform::Animator>(animator);
        view->_progress = platform::Ref<platform::Slider>(slider);
        Frame();
        // As the end of the hide animation leaves it.
        object.SetActive(false);
        // Any value other than zero would do here: it makes the reset to 0 in Show() observable.
        slider->SetValue(0.7f);
    }
    platform::SceneObject& Object() { return view->GetObject(); }

    // Non-owning pointers to components of the scene objects built in SetUp.
    platform::Animator* animator = nullptr;
    platform::Slider* slider = nullptr;
    AnimatedLevelLoadingView* view = nullptr;
};

// The flag starts true although the object is inactive, so Show() must still activate the object
// and reset the bar while skipping the animation.
TEST_F(LoadingViewTest, TheFirstShowWhileMarkedShownActivatesAndResetsWithoutTheShowAnimation) {
    ASSERT_TRUE(view->_shown) << "the default";
    view->Show();
    EXPECT_TRUE(Object().ActiveSelf());
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    EXPECT_NE(animator->CurrentStateName(), "Show");
    EXPECT_TRUE(view->_shown);
}

// Walks one full cycle: shown, hiding, deactivated by the animation event, then shown again with
// the animation.
TEST_F(LoadingViewTest, HideThenShowPlayTheirAnimationStates) {
    view->Show();
    view->Hide();
    EXPECT_EQ(animator->CurrentStateName(), "Hide");
    EXPECT_FALSE(view->_shown);
    EXPECT_TRUE(Object().ActiveSelf()) << "the hide animation deactivates the view at its end";

    view->OnAnimationEvent("Disable");
    EXPECT_FALSE(Object().ActiveSelf());

    // Moves the bar off zero so the second Show() has something to reset.
    slider->SetValue(0.5f);
    view->Show();
    EXPECT_TRUE(Object().ActiveSelf());
    EXPECT_EQ(animator->CurrentStateName(), "Show");
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    // Takes the animator out of "Show" by hand; if the next Show() replayed the state, the name
    // would change back.
    animator->Play("Idle");
    view->Show();
    EXPECT_EQ(animator->CurrentStateName(), "Idle")
        << "a shown view does not replay the show state";
}

TEST_F(LoadingViewTest, TheSliderFollowsProgressOnlyWithAProgressView) {
    view->Show();
    view->RecordProgress(0.25f);
    EXPECT_FLOAT_EQ(slider->value, 0.25f);

    // With the flag off, neither call below may touch the slider: 0.6 has to survive both the
    // reported 0.9 and the reset to 0 that Show() otherwise makes.
    view->_hasProgressView = false;
    slider->SetValue(0.6f);
    view->RecordProgress(0.9f);
    view->Show();
    EXPECT_FLOAT_EQ(slider->value, 0.6f);
}

TEST_F(LoadingViewTest, CustomStateNamesArePlayed) {
    dir.Write("anim/custom.json",
              R"({"type": "AnimatorController", "defaultState": "Idle",
                  "states": [{"name": "Idle"}, {"name": "In"}, {"name": "Out"}]})");
    animator->SetController(platform::AssetRef<platform::AnimatorController>{
        "anim/custom", Run().GetAssets().LoadConfig<platform::AnimatorController>("anim/custom")});
    view->_showCode = "In";
    view->_hideCode = "Out";
    // Without this the default true would make Show() skip its animation, and "In" would not be
    // played.
    view->_shown = false;
    view->Show();
    EXPECT_EQ(animator->CurrentStateName(), "In");
    view->Hide();
    EXPECT_EQ(animator->CurrentStateName(), "Out");
}

// The view on a canvas as the game scene has it: a fading group over the screen with a bar and
// a failure line.
class LoadingViewOnCanvasTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Run().GetInput().SetScreenSize({1080.0f, 1920.0f});
        platform::SceneObject& canvas = AddObject("Loading");
        canvas.AddComponent<platform::RectTransform>();
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::GraphicRaycaster>();
        platform::SceneObject& object = Child(canvas, "View");
        object.AddComponent<platform::CanvasGroup>();
        view = &object.AddComponent<AnimatedLevelLoadingView>();
        Child(object, "Bar").AddComponent<platform::Image>();
        platform::SceneObject& failure = Child(object, "Failure");
        failureText = &failure.AddComponent<platform::Text>();
        failure.SetActive(false);
        view->_failureText = platform::Ref<platform::Text>(failureText);
        Frame();
    }
    // Anchors from 0 to 1 with a zero size delta stretch the child over its whole parent, so the
    // bar covers the point that Hit() tests.
    static platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name) {
        platform::SceneObject& child =
            parent.AddChild(std::make_unique<platform::SceneObject>(name));
        auto& rect = child.AddComponent<platform::RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        return child;
    }
    // Casts at the centre of the 1080 by 1920 screen set in SetUp.
    platform::SceneObject* Hit() { return Run().UI().Raycast({540.0f, 960.0f}); }

    AnimatedLevelLoadingView* view = nullptr;
    platform::Text* failureText = nullptr;
};

// The object is still active after Hide(), so the missing hit has to come from the view giving up
// raycasts, and the next Show() has to take them back.
TEST_F(LoadingViewOnCanvasTest, AHidingViewLetsTouchesThroughWhileItFadesOut) {
    view->Show();
    ASSERT_NE(Hit(), nullptr);
    EXPECT_EQ(Hit()->Name(), "Bar");
    view->Hide();
    EXPECT_TRUE(view->GetObject().ActiveSelf()) << "still fading out";
    EXPECT_EQ(Hit(), nullptr) << "the screen below takes the tap";
    view->Show();
    EXPECT_NE(Hit(), nullptr);
}

// Starts from a fully hidden view, so ShowFailure() has to activate both the view and the failure
// line, which SetUp left inactive.
TEST_F(LoadingViewOnCanvasTest, AFailureStaysOnTheViewWithItsMessage) {
    view->Hide();
    view->OnAnimationEvent("Disable");
    view->ShowFailure("The level could not be loaded.");
    EXPECT_TRUE(view->GetObject().ActiveSelf());
    EXPECT_TRUE(failureText->GetObject().ActiveSelf());
    EXPECT_EQ(failureText->text, "The level could not be loaded.");
    view->Show();
    EXPECT_FALSE(failureText->GetObject().ActiveSelf()) << "the next load starts clean";
}

class CurrentLevelPanelTest : public testing_support::RuntimeFixture {
protected:
    // CurrentLevel is static and would otherwise carry its value into later tests.
    void TearDown() override { ProgressionInfo::CurrentLevel = 0; }
};

TEST_F(CurrentLevelPanelTest, ShowsThePrefixAndTheOneBasedLevelNumber) {
    ProgressionInfo::CurrentLevel = 2;
    platform::SceneObject& object = AddObject("Panel");
    // Kept inactive until the text reference and prefix are assigned, because enabling the panel
    // already writes the label.
    object.SetActive(false);
    auto& text = object.AddComponent<platform::Text>();
    auto& panel = object.AddComponent<CurrentLevelPanel>();
    panel._view = platform::Ref<platform::Text>(&text);
    panel._levelPrefix = "Stage ";
    object.SetActive(true);
    EXPECT_EQ(text.text, "Stage 3") << "enabling the panel refreshes it";

    // The stored level counts from zero, so 9 reads as "Stage 10"; here the refresh comes from a
    // direct call, without enabling the panel again.
    ProgressionInfo::CurrentLevel = 9;
    panel.UpdateView();
    EXPECT_EQ(text.text, "Stage 10");
}

}  // namespace
}  // namespace Modules::Core
