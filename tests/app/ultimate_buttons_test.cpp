// The ultimate buttons on the real content: shown with a wave, hidden with its end, the hero's
// death and the fall of their ally; usable only once reloaded; placed clear of the HUD and the
// thumb's zone on every screen shape; and the gestures of an aim: dragged off and lifted to fire,
// dragged back onto the button to give up.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/ecs_host/ecs_startup.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/attack_areas/attack_area_components.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_components.h"
#include "game/combat/ultimates/attack_ultimate_ui.h"
#include "game/combat/ultimates/ultimate_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "game_content_fixture.h"
#include "platform/app/time.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "shared/joystick/joystick_components.h"

namespace app {
namespace {

using namespace Modules;
using MV::Ultimates::AttackUltimateUI;
using MV::Ultimates::UltimateType;

// Exercises the two ultimate buttons in a real round: when they show, when they can be pressed,
// how an aim ends and where they sit. The steps common to the tests live in
// UltimateButtonsFixture, and small test classes join it to the game fixture with or without
// parameters. The usual order is StartRound, then StartWave, then Wait until the reload is over,
// since a press before that starts no aim. Pointer events pass through the input queue one frame
// at a time, and results are read from the button components, the ECS world and the time scale.
constexpr const char* kArea = "UI/GameplayScreen/Ultimates/AreaUltimate";
constexpr const char* kHeal = "UI/GameplayScreen/Ultimates/HealUltimate";
// Has to match the content: the tests wait for fractions of it and compare the reload countdown
// with it after a shot.
constexpr float kAreaReload = 5.0f;  // configs/ultimates/player_blast

// Owns no runtime and is not a GoogleTest fixture itself, so it can be combined with either form
// of GameContentFixture. The derived class hands over its runtime through Rt().
class UltimateButtonsFixture {
protected:
    virtual ~UltimateButtonsFixture() = default;
    virtual platform::Runtime& Rt() = 0;

    void Frame() { Rt().Frame(1.0f / 60.0f); }
    bool RunUntil(const std::function<bool()>& condition, int frames = 600) {
        // The condition runs before each frame and again on return, so it should only look and
        // change nothing. The default 600 frames are ten seconds at full speed.
        for (int i = 0; i < frames && !condition(); ++i) {
            Frame();
        }
        return condition();
    }
    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* scene = Rt().Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }
    bool Shown(const std::string& path) {
        platform::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    platform::ecs::World& World() {
        // Dereferences each step unchecked, so the scene with the Ecs object must already be
        // active; StartRound sees to that.
        return *Find("Ecs")->GetComponent<Core::EcsStartup>()->GetWorld();
    }
    AttackUltimateUI& Button(const char* path) {
        return *Find(path)->GetComponent<AttackUltimateUI>();
    }
    glm::vec4 ScreenRect(const std::string& path) {
        return Find(path)->GetComponent<platform::RectTransform>()->ScreenRect();
    }
    // Takes x, y, width and height: (100, 40, 60, 20) has its centre at (130, 50).
    static glm::vec2 Centre(const glm::vec4& rect) {
        return {rect.x + rect.z / 2, rect.y + rect.w / 2};
    }
    static bool Overlap(const glm::vec4& a, const glm::vec4& b) {
        return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
    }
    // Each event gets a frame of its own, so a press and its release never fall into the same
    // frame.
    void Pointer(platform::PointerEvent::Type type, glm::vec2 at) {
        Rt().GetInput().Queue({type, at});
        Frame();
    }
    void StartRound() {
        ASSERT_TRUE(RunUntil([&] { return Shown("UI/TapToStartScreen"); }));
        const glm::vec2 centre = Centre(ScreenRect("UI/TapToStartScreen"));
        Pointer(platform::PointerEvent::Type::Down, centre);
        Pointer(platform::PointerEvent::Type::Up, centre);
        ASSERT_TRUE(Shown("UI/GameplayScreen"));
    }
    // A wave starts as the wave system starts one; the start banner's pause passes.
    void StartWave() {
        World().Add<MV::Enemies::WaveRunningTag>(World().NewEntity());
        World().Add<MV::Enemies::WaveStartSignal>(World().NewEntity());
        // This frame lets the systems react to the signal before the time scale is tested.
        // RunUntil checks first, and without the frame it could find the scale still at 1 and
        // return before the pause had begun.
        Frame();
        ASSERT_TRUE(RunUntil([] { return platform::Time::TimeScale() == 1.0f; }));
    }
    // Game time passes at full speed.
    void Wait(float seconds) {
        // Adding a half before the cast rounds to the nearest frame, so 0.1 seconds gives 6 frames
        // and 2.5 gives 150. Frames are what is counted: in slow motion the same call covers less
        // game time.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            Frame();
        }
    }
    // Meant for components that a single entity carries. The check asks for at least one, and with
    // several the first in the pool is returned.
    template <class T>
    platform::ecs::Entity The() {
        auto& pool = World().GetPool<T>();
        EXPECT_GE(pool.Count(), 1u);
        return pool.Entities().at(0);
    }
    // Finds the ally through the kind of ultimate it owns, not through a name. If there is none,
    // the failure is recorded and a default entity comes back, which callers must not take for a
    // living one.
    platform::ecs::Entity Lilith() {
        for (platform::ecs::Entity owner :
             World().GetPool<MV::Ultimates::UltimateOwner>().Entities()) {
            if (World().Get<MV::Ultimates::UltimateOwner>(owner).UltimateType ==
                UltimateType::Lilith) {
                return owner;
            }
        }
        ADD_FAILURE() << "no ally owns the heal";
        return {};
    }
    platform::ecs::Entity PlayerEntity() { return The<MV::Player::Player>(); }
};

class UltimateButtonsTest : public GameContentFixture<>, public UltimateButtonsFixture {
protected:
    void SetUp() override { StartGame(); }
    platform::Runtime& Rt() override { return *runtime; }
};

TEST_F(UltimateButtonsTest, AWaveShowsTheButtonsWhichAreUsableOnlyOnceReloaded) {
    StartRound();
    EXPECT_FALSE(Shown(kArea));
    EXPECT_FALSE(Shown(kHeal));
    StartWave();
    ASSERT_TRUE(Shown(kArea));
    ASSERT_TRUE(Shown(kHeal));
    // The reference stays good across frames because the button is shown and hidden, not rebuilt,
    // during the wave.
    AttackUltimateUI& area = Button(kArea);
    EXPECT_FALSE(area.IsUsable());
    Wait(kAreaReload * 0.5f);
    // The tolerance of 0.03 is 0.15 seconds of a five second reload, about nine frames. It leaves
    // room for reload time that already passed while StartWave was running.
    EXPECT_NEAR(area.ReloadFill(), 0.5f, 0.03f) << "the ring fills with the reload";

    // A press before the reload is over does nothing.
    const glm::vec2 centre = Centre(ScreenRect(kArea));
    Pointer(platform::PointerEvent::Type::Down, centre);
    Pointer(platform::PointerEvent::Type::Up, centre);
    EXPECT_FALSE(area.IsAiming());
    // Looks at the player as well as the button, since an aim shows in both places.
    EXPECT_FALSE(World().Has<MV::Shooting::AttackAreas::AttackAreaAimTag>(PlayerEntity()));

    // The extra 0.1 seconds, six frames, carry the reload past its end, so rounding cannot leave
    // it a frame short.
    Wait(kAreaReload * 0.5f + 0.1f);
    EXPECT_FLOAT_EQ(area.ReloadFill(), 1.0f);
    EXPECT_TRUE(area.IsUsable());
}

struct HideCase {
    const char* name;
    // Takes the base fixture because UltimateHideTest is declared further down. Cases that need
    // its kill helpers cast down to it, which is valid only while that class alone runs these
    // cases.
    std::function<void(UltimateButtonsFixture&, platform::ecs::World&)> act;
    bool areaHidden;
    bool healHidden;
    friend void PrintTo(const HideCase& row, std::ostream* os) { *os << row.name; }
};

class UltimateHideTest : public GameContentFixture<::testing::TestWithParam<HideCase>>,
                         public UltimateButtonsFixture {
protected:
    void SetUp() override { StartGame(); }
    platform::Runtime& Rt() override { return *runtime; }

public:
    // Public because the case table calls it from outside the class. It only empties the health;
    // the death itself is worked out by the game in the frames that follow.
    void KillPlayer() { World().Get<MV::Health::Health>(PlayerEntity()).SetCurrentValue(0.0f); }
    void KillLilith() { World().Get<MV::Health::Health>(Lilith()).SetCurrentValue(0.0f); }
};

// The wave's end and the hero's death hide every button; an ally's fall hides its own.
const HideCase kHideCases[] = {
    {"WaveWon",
     [](UltimateButtonsFixture&, platform::ecs::World& world) {
         world.Add<MV::Ultimates::UltimateViewHideSignal>(world.NewEntity());
     },
     true, true},
    {"PlayerDied",
     [](UltimateButtonsFixture& test, platform::ecs::World&) {
         static_cast<UltimateHideTest&>(test).KillPlayer();
     },
     true, true},
    {"HealerFell",
     [](UltimateButtonsFixture& test, platform::ecs::World&) {
         static_cast<UltimateHideTest&>(test).KillLilith();
     },
     false, true},
};

TEST_P(UltimateHideTest, TheButtonsGoWithTheWaveTheHeroAndTheirAlly) {
    const HideCase& row = GetParam();
    StartRound();
    StartWave();
    // Both buttons must be visible first, or a button that never appeared would count as hidden.
    ASSERT_TRUE(Shown(kArea));
    ASSERT_TRUE(Shown(kHeal));
    row.act(*this, World());
    // Ninety frames give the game time to notice the event and put the buttons away.
    Wait(1.5f);
    // Compares in both directions: when the healer falls, the area button has to be still there.
    EXPECT_EQ(!Shown(kArea), row.areaHidden);
    EXPECT_EQ(!Shown(kHeal), row.healHidden);
}

INSTANTIATE_TEST_SUITE_P(Ends, UltimateHideTest, ::testing::ValuesIn(kHideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Dragged off the button and lifted: the attack fires and the button reloads. Lifted on the
// button: the aim waits, and a tap anywhere on the ground fires it. Dragged back onto the
// button: the aim is given up, the game speeds up again and the button stays ready.
enum class Gesture { DragOut, TapThenTapTheGround, DragBack };

struct GestureCase {
    const char* name;
    Gesture gesture;
    // Tells whether the gesture ends in a shot, which starts the reload, or in a cancelled aim,
    // which costs nothing.
    bool fires;
    friend void PrintTo(const GestureCase& row, std::ostream* os) { *os << row.name; }
};

class UltimateGestureTest : public GameContentFixture<::testing::TestWithParam<GestureCase>>,
                            public UltimateButtonsFixture {
protected:
    void SetUp() override { StartGame(); }
    platform::Runtime& Rt() override { return *runtime; }

    // Expects the pointer to be down already and leaves it down. The first move is a tenth of the
    // way and the last lands exactly on the target: from x 100 to 200 it passes 110, 120 and so on
    // up to 200.
    void Drag(glm::vec2 from, glm::vec2 to) {
        for (int i = 1; i <= 10; ++i) {
            Pointer(platform::PointerEvent::Type::Move, glm::mix(from, to, i / 10.0f));
        }
    }
};

TEST_P(UltimateGestureTest, ThePressOnTheAreaButtonAimsInSlowMotionAndTheLiftDecides) {
    const GestureCase& row = GetParam();
    StartRound();
    StartWave();
    // Goes 0.2 seconds past the reload, since only a ready button starts an aim.
    Wait(kAreaReload + 0.2f);
    AttackUltimateUI& area = Button(kArea);
    AttackUltimateUI& heal = Button(kHeal);
    ASSERT_TRUE(area.IsUsable());
    const glm::vec2 button = Centre(ScreenRect(kArea));
    // Has to lie off the button, because lifting on the button does not fire.
    const glm::vec2 ground(270.0f, 560.0f);
    auto& joystick = World().GetPool<Shared::JoystickData>();

    Pointer(platform::PointerEvent::Type::Down, button);
    // Both branches end with the pointer held down over the ground, so the checks that follow hold
    // for the three gestures alike.
    if (row.gesture == Gesture::TapThenTapTheGround) {
        Pointer(platform::PointerEvent::Type::Up, button);
        Pointer(platform::PointerEvent::Type::Down, ground);
    } else {
        Drag(button, ground);
    }
    // Half a second of frames lets the slowdown settle before the time scale is read.
    Wait(0.5f);
    EXPECT_TRUE(World().Has<MV::Shooting::AttackAreas::AttackAreaAimTag>(PlayerEntity()));
    EXPECT_LT(platform::Time::TimeScale(), 0.2f) << "slow motion";
    EXPECT_TRUE(Shown("UI/GameplayScreen/UltimateAimPanel"));
    EXPECT_FALSE(heal.IsActive()) << "no second ultimate while one is aimed";
    // The held pointer is over ground where a press could otherwise steer, so a zero input shows
    // that the aim has kept it from the stick.
    EXPECT_EQ(joystick.Get(joystick.Entities()[0]).Input, glm::vec2(0.0f)) << "not the stick";

    glm::vec2 lift = ground;
    // Only this gesture moves again before the lift; the other two lift where they are.
    if (row.gesture == Gesture::DragBack) {
        Drag(ground, button);
        lift = button;
    }
    Pointer(platform::PointerEvent::Type::Up, lift);
    // The time scale needs frames to return to normal, and the aim tag must be gone by then.
    Wait(0.5f);
    EXPECT_FALSE(World().Has<MV::Shooting::AttackAreas::AttackAreaAimTag>(PlayerEntity()));
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(heal.IsActive());
    const auto& attack = World().Get<MV::Shooting::AttackAreas::AttackArea>(PlayerEntity());
    if (row.fires) {
        EXPECT_FALSE(area.IsUsable()) << "fired: reloading";
        EXPECT_FLOAT_EQ(attack.ReloadCountdown, kAreaReload);
    } else {
        EXPECT_TRUE(area.IsUsable()) << "given up: nothing spent";
        // Zero means ready. The wait before the press ran the countdown down, and a cancelled aim
        // must not start it again.
        EXPECT_FLOAT_EQ(attack.ReloadCountdown, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, UltimateGestureTest,
    ::testing::Values(GestureCase{"DraggedOffAndLiftedOverTheGround", Gesture::DragOut, true},
                      GestureCase{"TappedThenTappedOnTheGround", Gesture::TapThenTapTheGround,
                                  true},
                      GestureCase{"DraggedBackOntoTheButton", Gesture::DragBack, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The name is used as a suffix of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the list.
struct ScreenCase {
    const char* name;
    glm::vec2 size;
    friend void PrintTo(const ScreenCase& row, std::ostream* os) { *os << row.name; }
};

class UltimateLayoutTest : public GameContentFixture<::testing::TestWithParam<ScreenCase>>,
                           public UltimateButtonsFixture {
protected:
    void SetUp() override { StartGame(GetParam().size); }
    platform::Runtime& Rt() override { return *runtime; }
};

// The thumb's zone is the lower middle of the screen, where the floating stick is pressed.
TEST_P(UltimateLayoutTest, TheButtonsStayOnScreenClearOfTheHudAndTheThumbsZone) {
    const glm::vec2 size = GetParam().size;
    StartRound();
    StartWave();
    // On a 540 by 960 screen this covers x from 135 to 405 and y from 0 to 432, with y counted
    // from the bottom.
    const glm::vec4 thumb(size.x * 0.25f, 0.0f, size.x * 0.5f, size.y * 0.45f);
    for (const char* path : {kArea, kHeal}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(Shown(path));
        const glm::vec4 rect = ScreenRect(path);
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_GE(rect.y, 0.0f);
        EXPECT_LE(rect.x + rect.z, size.x);
        EXPECT_LE(rect.y + rect.w, size.y);
        EXPECT_FALSE(Overlap(rect, thumb));
        // These rectangles are compared without asking whether the widget is showing, so the
        // buttons keep clear of places that are empty during a wave too.
        for (const char* hud : {"UI/GameplayScreen/Wallet", "UI/GameplayScreen/SettingsButton",
                                "UI/GameplayScreen/WaveCounter", "UI/GameplayScreen/StartFight"}) {
            EXPECT_FALSE(Overlap(rect, ScreenRect(hud))) << hud;
        }
        // The topmost hit at the centre must be the button object itself; an overlay or a child
        // that catches the press would fail here.
        EXPECT_EQ(Rt().UI().Raycast(Centre(rect)), Find(path)) << "the button takes the press";
    }
    // The loop compares each button with the HUD only, so the pair is checked against each other
    // here.
    EXPECT_FALSE(Overlap(ScreenRect(kArea), ScreenRect(kHeal)));
}

INSTANTIATE_TEST_SUITE_P(Screens, UltimateLayoutTest,
                         ::testing::Values(ScreenCase{"Portrait", {540, 960}},
                                           ScreenCase{"Tall", {540, 1170}},
                                           ScreenCase{"Landscape", {960, 540}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
