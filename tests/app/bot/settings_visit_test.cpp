/*
 * Runs a planned visit to the settings screen against hand-made views and records where the finger
 * presses. Plan sets the start time, Step reads one view per frame and drives the finger, and
 * Active tells whether the visit is under way. The views carry the clock, so a test decides how
 * much time passes between frames.
 */
#include "app/bot/settings_visit.h"

#include <gtest/gtest.h>

namespace app::bot {
namespace {

// The screens as the visit meets them: the HUD's button, then the open settings.
WorldView Hud(double now) {
    WorldView view;
    view.realTime = now;
    view.settings.hasOpen = true;
    view.settings.open = {500, 900};
    return view;
}

WorldView Settings(double now) {
    // Built on the HUD view, so the opening button stays known; `shown` is what tells the two
    // screens apart.
    WorldView view = Hud(now);
    view.settings.shown = true;
    view.settings.hasConsentSwitch = true;
    view.settings.consentSwitch = {400, 400};
    view.settings.hasClose = true;
    view.settings.close = {270, 200};
    return view;
}

// Where the finger went down this frame, if it did.
std::vector<glm::vec2> Presses(Finger& finger) {
    std::vector<glm::vec2> presses;
    for (const platform::PointerEvent& event : finger.TakeFrameEvents()) {
        // Counting presses alone makes a tap one entry, whatever lift follows it.
        if (event.type == platform::PointerEvent::Type::Down) {
            presses.push_back(event.position);
        }
    }
    return presses;
}

TEST(SettingsVisitTest, OpensSwitchesTheAnswerAndCloses) {
    SettingsVisit visit;
    Finger finger;
    visit.Plan(10.0);
    EXPECT_FALSE(visit.Active(9.9));
    ASSERT_TRUE(visit.Active(10.0));

    std::vector<glm::vec2> taps;
    double now = 10.0;
    auto frame = [&](const WorldView& view) {
        visit.Step(view, finger);
        for (glm::vec2 press : Presses(finger)) {
            taps.push_back(press);
        }
        now += 1.0 / 60.0;
    };
    frame(Hud(now));
    // This loop and the next feed the same open screen for about 1.4 seconds, some eighty frames,
    // yet exactly two taps may come out: the switch, then the close button.
    while (now < 10.7) {
        frame(Settings(now));  // one tap a moment, however many frames pass
    }
    while (now < 11.4) {
        frame(Settings(now));
    }
    // The HUD view without `shown` is how the visit learns that the settings have closed.
    frame(Hud(now));
    EXPECT_EQ(taps, (std::vector<glm::vec2>{{500, 900}, {400, 400}, {270, 200}}));
    EXPECT_FALSE(visit.Active(now)) << "over once the settings are closed";

    // Without the once-a-run rule this plan would be active a second after its start.
    visit.Plan(now + 1.0);
    EXPECT_FALSE(visit.Active(now + 2.0)) << "once a run";
}

TEST(SettingsVisitTest, AVisitThatCannotFinishIsGivenUp) {
    SettingsVisit visit;
    Finger finger;
    visit.Plan(0.0);
    WorldView nothing;  // no settings button anywhere
    // Quarter-second steps carry the visit half a second past its limit with nothing to press, so
    // time alone has to end it.
    for (double now = 0.0; now <= SettingsVisit::kLimit + 0.5; now += 0.25) {
        nothing.realTime = now;
        visit.Step(nothing, finger);
        EXPECT_TRUE(Presses(finger).empty());
    }
    EXPECT_FALSE(visit.Active(SettingsVisit::kLimit + 1.0));
}

}  // namespace
}  // namespace app::bot
