/*
 * Checks how switcher chains run when screens are shown and hidden: their order, their timing and
 * the lock that a waiting switcher holds on its screen. The tests drive the fixture in steps of
 * mostly 0.25 s, so positions and sleeps can be worked out by hand. A request takes effect at the
 * end of its Step, and the time a switcher needs is counted from the next one. While a slide or
 * sleep is running the view's lock points to it; the lock is null again once the chain has ended.
 */
#include "ui_screens/switchers.h"

#include <gtest/gtest.h>

#include "platform/app/time.h"
#include "ui_screens/screens_fixture.h"

namespace ui_screens_test {
namespace {

using Modules::UI::kHideLayerId;

class SwitchersTest : public ScreensFixture {
protected:
    // Looks the panel up afresh on each call. The value runs from -1000, hidden, to 0, shown.
    float PanelY() { return Object(1, 4).Find("Panel")->GetTransform().Position().y; }
    // Returned as the base type so that it can be compared directly with what Lock() gives.
    Modules::UI::AScreenSwitcher* SlideSwitcher() {
        return Object(1, 4).GetComponent<Modules::UI::MoveScreenSwitch>();
    }
};

TEST_F(SwitchersTest, AnEmptyHideChainRunsOnlyTheFirstShowSwitcher) {
    Request(1, 3);
    Step();
    platform::SceneObject& root = Object(1, 3);
    platform::SceneObject& content = *root.Find("Content");
    platform::SceneObject& extra = *root.Find("Extra");
    EXPECT_TRUE(content.ActiveSelf());
    EXPECT_TRUE(extra.ActiveSelf()) << "the show chain runs to its end";

    // The special ID addresses the layer, not a particular screen, so it hides whichever screen
    // the layer is showing.
    Request(1, kHideLayerId);
    Step();
    EXPECT_FALSE(content.ActiveSelf()) << "the first show switcher hides";
    EXPECT_TRUE(extra.ActiveSelf()) << "the chain goes on along the empty hide chain";
    EXPECT_TRUE(root.ActiveSelf()) << "the object itself is left to the switcher";
}

// The hide chain is caught in its sleep, before the link that deactivates the root. If the show
// failed to stop that sleep, the root would go inactive a moment later, which is what the extra
// steps wait for.
TEST_F(SwitchersTest, ShowingStopsTheSwitcherThatHoldsTheHideChain) {
    Request(1, 10);
    Step(0.25f);
    platform::SceneObject& root = Object(1, 10);
    ASSERT_TRUE(root.ActiveSelf());

    Request(1, kHideLayerId);
    Step(0.25f);
    EXPECT_TRUE(root.ActiveSelf()) << "still sleeping before it deactivates";
    Request(1, 10);
    Step(0.25f);  // a quarter of a second into the half-second sleep
    EXPECT_EQ(View(1, 10).Lock(), nullptr) << "the show released the lock";
    // One second in total, well beyond the 0.25 s that was left of the sleep, so a sleep still
    // running would have shown itself.
    for (int i = 0; i < 4; ++i) {
        Step(0.25f);
    }
    EXPECT_TRUE(root.ActiveSelf()) << "the stopped sleep never went on to deactivate";

    // The first Step starts the sleep and the next two use up its 0.5 s, so the root is inactive
    // after the third.
    Request(1, kHideLayerId);
    Step(0.25f);
    Step(0.25f);
    Step(0.25f);
    EXPECT_FALSE(root.ActiveSelf()) << "left alone, the hide chain ends";
}

// Follows a whole slide in both directions. At full speed a step moves the panel 1000 * 0.25 = 250
// units.
TEST_F(SwitchersTest, ASlidePlacesAtOnceThenMovesInGameTimeAndGoesOn) {
    Request(1, 4);
    Step(0.25f);
    EXPECT_TRUE(Object(1, 4).ActiveSelf());
    EXPECT_FLOAT_EQ(PanelY(), -1000.0f) << "the first placement is at the hide point";
    EXPECT_EQ(View(1, 4).Lock(), SlideSwitcher());
    Step(0.25f);
    EXPECT_FLOAT_EQ(PanelY(), -750.0f);
    // At half speed the step is worth 0.125 s of game time, so the panel moves 125 units, from
    // -750 to -625.
    platform::Time::SetTimeScale(0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(PanelY(), -625.0f) << "game time, slowed down";
    // The scale is static state, so it is put back before the remaining steps are measured.
    platform::Time::SetTimeScale(1.0f);
    Step(0.25f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(PanelY(), -125.0f);
    // Only 125 units are left while a full step is worth 250, so this also checks that the slide
    // stops at its target and does not overshoot to 125.
    Step(0.25f);
    EXPECT_FLOAT_EQ(PanelY(), 0.0f) << "exactly at the show point when the time is up";
    EXPECT_EQ(View(1, 4).Lock(), nullptr) << "the chain is unlocked";

    Request(1, kHideLayerId);
    Step(0.25f);
    EXPECT_FLOAT_EQ(PanelY(), 0.0f);
    for (int i = 0; i < 3; ++i) {
        Step(0.25f);
    }
    EXPECT_FLOAT_EQ(PanelY(), -750.0f);
    EXPECT_TRUE(Object(1, 4).ActiveSelf()) << "deactivated only after the slide";
    // The fourth quarter completes the slide, and the deactivation follows within the same Step.
    Step(0.25f);
    EXPECT_FLOAT_EQ(PanelY(), -1000.0f);
    EXPECT_FALSE(Object(1, 4).ActiveSelf()) << "the next hide switcher ran";
}

// Both slides use the same switcher, so the lock holder looks the same before and after the second
// show. The position is what tells the directions apart: it jumps from -250 back to -1000.
TEST_F(SwitchersTest, ShowingWhileTheHideSlideRunsStopsIt) {
    Request(1, 4);
    Step(0.25f);
    for (int i = 0; i < 4; ++i) {
        Step(0.25f);
    }
    ASSERT_FLOAT_EQ(PanelY(), 0.0f);

    Request(1, kHideLayerId);
    Step(0.25f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(PanelY(), -250.0f);
    EXPECT_EQ(View(1, 4).Lock(), SlideSwitcher());

    Request(1, 4);
    Step(0.25f);
    EXPECT_FLOAT_EQ(PanelY(), -1000.0f) << "the show slide starts from the hide point";
    EXPECT_EQ(View(1, 4).Lock(), SlideSwitcher());
    // Two seconds, enough for the new slide of 1 s and for the 0.75 s the old one had left.
    // Checking on every frame also catches a root that goes inactive for a moment.
    for (int i = 0; i < 8; ++i) {
        Step(0.25f);
        EXPECT_TRUE(Object(1, 4).ActiveSelf())
            << "the stopped hide chain never deactivates, frame " << i;
    }
    EXPECT_FLOAT_EQ(PanelY(), 0.0f);
    EXPECT_TRUE(Screen(1, 4)->Active);
    EXPECT_EQ(View(1, 4).Lock(), nullptr);
}

// The hide point is destroyed when the hide slide is a quarter done. The chain has to finish
// regardless, or the screen would stay active with its lock held.
TEST_F(SwitchersTest, ASlideWhoseTargetPointIsDestroyedStillEndsItsChain) {
    Request(1, 4);
    Step(0.25f);
    for (int i = 0; i < 4; ++i) {
        Step(0.25f);
    }
    Request(1, kHideLayerId);
    Step(0.25f);
    Step(0.25f);
    ASSERT_FLOAT_EQ(PanelY(), -250.0f);
    Run().Scenes().Destroy(*Object(1, 4).Find("HidePoint"));
    // The slide had 0.75 s left, so four steps cover it with one to spare.
    for (int i = 0; i < 4; ++i) {
        Step(0.25f);
    }
    EXPECT_FLOAT_EQ(PanelY(), -250.0f) << "nothing to slide to";
    EXPECT_FALSE(Object(1, 4).ActiveSelf()) << "the next hide switcher ran";
    EXPECT_EQ(View(1, 4).Lock(), nullptr);
}

TEST_F(SwitchersTest, TheShowEventFollowsTheShowChainAndTheHideEventPrecedesTheHideChain) {
    Request(1, 0);
    // The view exists only after this Step, so the listeners miss the first show and the recorded
    // list begins with the hide.
    Step();
    platform::SceneObject& object = Object(1, 0);
    std::vector<std::string> seen;
    // The text is chosen when the event fires, so it records the state of the object at that
    // moment and not at the end of the Step.
    View(1, 0).OnShow().AddListener(
        [&] { seen.push_back(object.ActiveSelf() ? "shown, active" : "shown, inactive"); });
    View(1, 0).OnHide().AddListener(
        [&] { seen.push_back(object.ActiveSelf() ? "hidden, active" : "hidden, inactive"); });
    Request(1, kHideLayerId);
    Step();
    Request(1, 0);
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"hidden, active", "shown, active"}));
}

TEST_F(SwitchersTest, ASleepInRealTimeKeepsCountingWhileTheGameIsPaused) {
    struct Case {
        const char* name;
        int id;
        bool showsWhilePaused;
    };
    // Both cases run in one world, on the same layer, one after the other.
    const Case cases[] = {{"real time", 5, true}, {"game time", 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Time::SetTimeScale(0.0f);
        Request(1, c.id);
        // The first Step creates the screen and starts its sleep, so Content can be looked up only
        // afterwards. The second brings the real-time sleep to 0.25 s of 0.5 s, which is why
        // neither case has shown anything yet.
        Step(0.25f);
        platform::SceneObject& content = *Object(1, c.id).Find("Content");
        Step(0.25f);
        EXPECT_FALSE(content.ActiveSelf()) << "still sleeping";
        // Two more seconds of real time but none of game time, so only the real-time sleep can end
        // here.
        for (int i = 0; i < 8; ++i) {
            Step(0.25f);
        }
        EXPECT_EQ(content.ActiveSelf(), c.showsWhilePaused);
        platform::Time::SetTimeScale(1.0f);
        // A game-time sleep starts counting now and needs two of these steps; the third is slack.
        Step(0.25f);
        Step(0.25f);
        Step(0.25f);
        EXPECT_TRUE(content.ActiveSelf()) << "the game-time sleep ends once time runs";
        EXPECT_EQ(View(1, c.id).Lock(), nullptr);
    }
}

TEST_F(SwitchersTest, LockingStopsThePreviousHolderAndUnlockingStopsNothing) {
    Request(1, 5);
    Step(0.25f);
    Modules::UI::ECSUIScreen& view = View(1, 5);
    platform::SceneObject& content = *view.GetObject().Find("Content");
    auto* sleep = view.GetObject().GetComponent<Modules::UI::SleepSwithcer>();
    ASSERT_EQ(view.Lock(), sleep);

    // This is the next link of the show chain. Taking the lock does not run it, so Content stays
    // inactive unless the stopped sleep wrongly goes on.
    auto* other = content.GetComponent<Modules::UI::ActiveSwitcher>();
    other->LockChain();
    EXPECT_EQ(view.Lock(), other);
    for (int i = 0; i < 4; ++i) {
        Step(0.25f);
    }
    EXPECT_FALSE(content.ActiveSelf()) << "the sleep was stopped and never went on";

    // Called directly, not through a request, so the sleep has begun before the next frame. Two
    // steps of 0.25 s are then enough, where a requested show would need a third to start it.
    view.Show();  // runs the chain again
    ASSERT_EQ(view.Lock(), sleep);
    sleep->UnlockChain();
    EXPECT_EQ(view.Lock(), nullptr);
    Step(0.25f);
    Step(0.25f);
    EXPECT_TRUE(content.ActiveSelf()) << "giving up the lock does not stop the holder";
}

}  // namespace
}  // namespace ui_screens_test
