// The danger zone's screen elements: the banner that counts the grace time down outside the
// light, and the overlay that darkens the screen during the fight.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "game/game_types.h"
#include "game/unsafe_zones/danger_zone_mask_ui.h"
#include "game/unsafe_zones/danger_zone_ui.h"
#include "game/unsafe_zones/unsafe_zone_components.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/app/time.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/runtime_fixture.h"

namespace unsafe_zone_tests {
namespace {

using Modules::MV::UnsafeZones::DangerZoneMaskUI;
using Modules::MV::UnsafeZones::DangerZoneMaskView;
using Modules::MV::UnsafeZones::DangerZoneUI;
using Modules::MV::UnsafeZones::DangerZoneView;

// Runs the danger zone's two screen elements in fixed frames and checks their text, alpha and
// active flags. Both are built in code and registered on one screen entity, with their fields
// filled before Init. The table tests replay a list of actions on a fresh element, putting the
// time scale back before it and destroying the object after it. The banner's count follows scaled
// game time, while its hiding and the mask's fades follow real time, so a time scale of 0 tells
// them apart.
constexpr float kDt = 1.0f / 16.0f;  // exact in binary, so seconds add up exactly

// What a case does next: show, hide, let time pass, or change the game's time scale.
enum class Op { Show, Hide, Wait, Scale };

// The mask's Show and the Hide of both elements take no value, so their actions leave it at 0.
struct Action {
    Op op;
    float value = 0.0f;  // the shown time, the seconds to wait, or the time scale
};

class DangerZoneScreensTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Modules::MV::RegisterGameTypes();
        Run();
        screen = world.NewEntity();
    }
    // The time scale is set through a static call and some cases set it to 0; left there, it would
    // stop game time for the next test.
    void TearDown() override { platform::Time::SetTimeScale(1.0f); }

    // A banner as the HUD holds it: a fading group, the title and the counter on its panel.
    DangerZoneUI& MakeBanner(bool withAnimator = false) {
        platform::SceneObject& object = AddObject("DangerZone");
        object.SetActive(false);  // set up before its components wake
        auto& group = object.AddComponent<platform::CanvasGroup>();
        // The controller is written to the test's directory and loaded like an asset. Its Show and
        // Hide states carry the names the banner has to play.
        if (withAnimator) {
            dir.Write("anim/banner.json", R"({"type": "AnimatorController", "defaultState": "Idle",
                "states": [{"name": "Idle"}, {"name": "Show"}, {"name": "Hide"}]})");
            object.AddComponent<platform::Animator>().SetController(
                platform::AssetRef<platform::AnimatorController>{
                    "anim/banner",
                    Run().GetAssets().LoadConfig<platform::AnimatorController>("anim/banner")});
        }
        auto& banner = object.AddComponent<DangerZoneUI>();
        // The references are set by hand, and before Init, so that it finds them in place.
        banner._canvasGroup = &group;
        banner._titleText = &Child(object, "Title").AddComponent<platform::Text>();
        platform::SceneObject& panel = Child(object, "TimerPanel");
        // Starts hidden, so that Show has to turn it on.
        panel.SetActive(false);
        banner._timerPanel = &panel;
        banner._counterText = &Child(panel, "Counter").AddComponent<platform::Text>();
        banner.Init(world, screen);
        return banner;
    }
    // The object stays active, unlike the banner's: a clear mask is invisible through its alpha of
    // 0, not through deactivation.
    DangerZoneMaskUI& MakeMask(float fadeValue, float fadeTime) {
        platform::SceneObject& object = AddObject("DangerZoneMask");
        auto& mask = object.AddComponent<DangerZoneMaskUI>();
        mask._canvasGroup = &object.AddComponent<platform::CanvasGroup>();
        mask._fadeValue = fadeValue;
        mask._fadeTime = fadeTime;
        mask.Init(world, screen);
        return mask;
    }
    static platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name) {
        return parent.AddChild(std::make_unique<platform::SceneObject>(name));
    }
    // Runs the nearest whole number of frames, because the bound lies half a frame short of the
    // end. For 0.625 s, t goes from 0 to 0.5625, which makes ten frames.
    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds - kDt * 0.5f; t += kDt) {
            Frame(kDt);
        }
    }
    // Refers to the live text, which changes as frames run. To compare with an earlier value a
    // caller has to copy it, as the countdown test does with its vector.
    static const std::string& Counter(const DangerZoneUI& banner) {
        return banner._counterText->text;
    }

    platform::ecs::World world{"Game"};
    platform::ecs::Entity screen;
};

TEST_F(DangerZoneScreensTest, InitRegistersBothOnTheScreenTheBannerHiddenTheMaskClearButActive) {
    DangerZoneUI& banner = MakeBanner();
    DangerZoneMaskUI& mask = MakeMask(0.5f, 2.5f);
    EXPECT_EQ(world.Get<DangerZoneView>(screen).View.Get(), &banner);
    EXPECT_EQ(world.Get<DangerZoneMaskView>(screen).View.Get(), &mask);
    EXPECT_FALSE(banner.GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(banner._canvasGroup->alpha, 0.0f);
    EXPECT_TRUE(mask.GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(mask._canvasGroup->alpha, 0.0f);
}

// The 3 s are 48 frames of 1/16 s. Frame 15 is the sixteenth, so exactly one second has passed
// there and the counter must read 2.0.
TEST_F(DangerZoneScreensTest, TheBannerCountsDownInTenthsOfASecondAndHidesItselfAtTheEnd) {
    DangerZoneUI& banner = MakeBanner();
    banner.Show(3.0f);
    EXPECT_TRUE(banner.GetObject().ActiveSelf());
    EXPECT_TRUE(banner._timerPanel->ActiveSelf());
    EXPECT_EQ(banner._titleText->text, "Danger zone");
    EXPECT_EQ(Counter(banner), "3.0");
    EXPECT_FLOAT_EQ(banner._canvasGroup->alpha, 1.0f) << "without an animator it shows at once";

    // The whole text has to match, so a minus sign or a second decimal fails. The match is
    // asserted before stof, which throws on text that holds no number.
    const std::regex oneDecimal(R"(\d+\.\d)");
    std::vector<std::string> shown{Counter(banner)};
    for (int frame = 0; frame < 48; ++frame) {
        Frame(kDt);
        ASSERT_TRUE(std::regex_match(Counter(banner), oneDecimal)) << Counter(banner);
        EXPECT_LE(std::stof(Counter(banner)), std::stof(shown.back())) << "it only counts down";
        shown.push_back(Counter(banner));
        if (frame == 15) {
            EXPECT_EQ(Counter(banner), "2.0") << "a second of game time later";
        }
    }
    EXPECT_EQ(Counter(banner), "0.0");
    // The banner hides without a call to Hide. IsShowed turns false at once, but the object stays
    // active until the hiding is over, which the one second wait covers.
    EXPECT_FALSE(banner.IsShowed()) << "the end of the count hides it";
    EXPECT_TRUE(banner.GetObject().ActiveSelf()) << "while it plays its hiding";
    Wait(1.0f);
    EXPECT_FALSE(banner.GetObject().ActiveSelf());
}

// The counter keeps its last text while the banner hides, so rows that end hidden can still tell
// where the count stood.
struct BannerCase {
    const char* name;
    std::vector<Action> actions;
    bool active;          // the banner's object afterwards
    const char* counter;  // its counter afterwards
};

TEST_F(DangerZoneScreensTest, RepeatedShowsAndHidesAreIgnored) {
    // A second show that restarted the count would read 9.0, not 2.0. The second hide comes 0.625
    // s after the first and the check 1.125 s after it. The banner shown again during its hiding
    // is still up 1.5 s after the hide, so the pending deactivation was dropped, and its new count
    // of 2.0 has run down to 1.0. With a time scale of 0 the count stays at 2.0, yet the banner
    // still goes away within a second.
    const std::vector<BannerCase> cases = {
        {"a second show keeps the first count",
         {{Op::Show, 3.0f}, {Op::Wait, 1.0f}, {Op::Show, 10.0f}},
         true,
         "2.0"},
        {"a hide of a banner never shown leaves it hidden",
         {{Op::Hide}, {Op::Wait, 0.5f}},
         false,
         ""},
        {"a second hide does not put the deactivation off",
         {{Op::Show, 5.0f}, {Op::Hide}, {Op::Wait, 0.625f}, {Op::Hide}, {Op::Wait, 0.5f}},
         false,
         "5.0"},
        {"a show during the hiding keeps the banner up and counts anew",
         {{Op::Show, 5.0f}, {Op::Hide}, {Op::Wait, 0.5f}, {Op::Show, 2.0f}, {Op::Wait, 1.0f}},
         true,
         "1.0"},
        {"the count follows game time and the hiding real time",
         {{Op::Show, 2.0f}, {Op::Scale, 0.0f}, {Op::Wait, 1.0f}, {Op::Hide}, {Op::Wait, 1.0f}},
         false,
         "2.0"},
    };
    for (const BannerCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The row before may have left game time stopped.
        platform::Time::SetTimeScale(1.0f);
        DangerZoneUI& banner = MakeBanner();
        for (const Action& action : test.actions) {
            switch (action.op) {
                case Op::Show:
                    banner.Show(action.value);
                    break;
                case Op::Hide:
                    banner.Hide();
                    break;
                case Op::Wait:
                    Wait(action.value);
                    break;
                case Op::Scale:
                    platform::Time::SetTimeScale(action.value);
                    break;
            }
        }
        EXPECT_EQ(banner.GetObject().ActiveSelf(), test.active);
        EXPECT_EQ(Counter(banner), test.counter);
        // Rows share the world and the screen entity, so the old banner is destroyed and a frame
        // run before the next one registers there.
        Run().Scenes().Destroy(banner.GetObject());
        Frame(kDt);
    }
}

TEST_F(DangerZoneScreensTest, WithAnAnimatorTheBannerPlaysItsShowAndHideStates) {
    DangerZoneUI& banner = MakeBanner(true);
    auto* animator = banner.GetObject().GetComponent<platform::Animator>();
    banner.Show(3.0f);
    Frame(kDt);
    EXPECT_EQ(animator->CurrentStateName(), "Show");
    // Without an animator Show sets the alpha to 1 itself. With one it must leave the group alone,
    // and the states here animate nothing, so the alpha stays at 0.
    EXPECT_FLOAT_EQ(banner._canvasGroup->alpha, 0.0f) << "the animation owns the fading group";
    banner.Hide();
    Frame(kDt);
    EXPECT_EQ(animator->CurrentStateName(), "Hide");
}

struct MaskCase {
    const char* name;
    std::vector<Action> actions;
    float alpha;  // afterwards
};

// Fade value 0.6 and fade time 2.5 s: the darkening takes 1.5 s, the clearing 2.5 s.
TEST_F(DangerZoneScreensTest, TheMaskDarkensToItsFadeValueInASecondAndAHalfAndClearsInItsFadeTime) {
    // The fades are even: half of 1.5 s gives half of 0.6, and 1.25 s of clearing goes from 0.6
    // back to 0.3. A second show at 0.875 s leaves 0.625 s to the check, enough only if the first
    // fade simply went on. Likewise the second hide falls midway through the clearing, and the
    // alpha must be 0 at 2.5 s from the first.
    const std::vector<MaskCase> cases = {
        {"halfway dark", {{Op::Show}, {Op::Wait, 0.75f}}, 0.3f},
        {"dark", {{Op::Show}, {Op::Wait, 1.5f}}, 0.6f},
        {"halfway clear", {{Op::Show}, {Op::Wait, 1.5f}, {Op::Hide}, {Op::Wait, 1.25f}}, 0.3f},
        {"clear", {{Op::Show}, {Op::Wait, 1.5f}, {Op::Hide}, {Op::Wait, 2.5f}}, 0.0f},
        {"a second show does not start the darkening over",
         {{Op::Show}, {Op::Wait, 0.875f}, {Op::Show}, {Op::Wait, 0.625f}},
         0.6f},
        {"a hide of a clear mask does nothing", {{Op::Hide}, {Op::Wait, 0.5f}}, 0.0f},
        {"a second hide does not start the clearing over",
         {{Op::Show},
          {Op::Wait, 1.5f},
          {Op::Hide},
          {Op::Wait, 1.25f},
          {Op::Hide},
          {Op::Wait, 1.25f}},
         0.0f},
        {"a paused game still fades", {{Op::Scale, 0.0f}, {Op::Show}, {Op::Wait, 1.5f}}, 0.6f},
    };
    for (const MaskCase& test : cases) {
        SCOPED_TRACE(test.name);
        platform::Time::SetTimeScale(1.0f);
        DangerZoneMaskUI& mask = MakeMask(0.6f, 2.5f);
        for (const Action& action : test.actions) {
            switch (action.op) {
                case Op::Show:
                    mask.Show();
                    break;
                case Op::Hide:
                    mask.Hide();
                    break;
                case Op::Wait:
                    Wait(action.value);
                    break;
                case Op::Scale:
                    platform::Time::SetTimeScale(action.value);
                    break;
            }
        }
        // One frame changes the alpha by 0.025 while darkening and by 0.015 while clearing, so a
        // tolerance of 0.001 still catches a fade that runs a frame late.
        EXPECT_NEAR(mask._canvasGroup->alpha, test.alpha, 1e-3f);
        Run().Scenes().Destroy(mask.GetObject());
        Frame(kDt);
    }
}

}  // namespace
}  // namespace unsafe_zone_tests
