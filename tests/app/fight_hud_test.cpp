// The HUD's fight elements on the real content: the danger banner, the darkening overlay, the
// wave counter and the start banner show over the gameplay screen without covering its wallet
// and settings button, and never take a press from the stick.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runner.h"
#include "core/container/container_host.h"
#include "core/ecs_host/ecs_startup.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/start_fight_ui.h"
#include "game/combat/enemies/wave_counter_ui.h"
#include "game/combat/player/player_components.h"
#include "game/unsafe_zones/danger_zone_mask_ui.h"
#include "game/unsafe_zones/danger_zone_ui.h"
#include "game/unsafe_zones/unsafe_zone_components.h"
#include "game_content_fixture.h"
#include "platform/app/runtime.h"
#include "platform/app/time.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_world.h"
#include "shared/joystick/joystick_components.h"

namespace app {
namespace {

using namespace Modules;

class FightHudTest : public GameContentFixture<> {
protected:
    void SetUp() override {
        // A player past the tutorial: its first panel waits for a tap over the top of the screen.
        {
            // The inner block closes the store before StartGame runs, so the saved progress is on
            // disk when the game comes up.
            platform::PreferenceStore store((dir.Path() / "preferences.db").string());
            store.SetString("MV.PlayerData", R"({"tutorialCurrentId":100})");
            store.Flush();
        }
        StartGame();
    }
    void Frame() { runtime->Frame(1.0f / 60.0f); }
    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* scene = runtime->Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }
    bool Shown(const std::string& path) {
        platform::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // Up to 300 frames by default, five seconds at 60 a second; the condition is checked once more
    // at the end, so a change in the last frame counts.
    bool RunUntil(const std::function<bool()>& condition, int frames = 300) {
        for (int i = 0; i < frames && !condition(); ++i) {
            Frame();
        }
        return condition();
    }
    platform::ecs::World& World() {
        return *Find("Ecs")->GetComponent<Core::EcsStartup>()->GetWorld();
    }
    // The one view of type T in the world.
    template <class T>
    auto& View() {
        auto& pool = World().GetPool<T>();
        // The first entity is taken below, so a second view of the same type would make the choice
        // arbitrary.
        EXPECT_EQ(pool.Count(), 1u);
        return *pool.Get(pool.Entities().at(0)).View.Get();
    }
    glm::vec4 ScreenRect(const std::string& path) {
        return Find(path)->GetComponent<platform::RectTransform>()->ScreenRect();
    }
    static glm::vec2 Centre(const glm::vec4& rect) {
        return {rect.x + rect.z / 2, rect.y + rect.w / 2};
    }
    static bool Overlap(const glm::vec4& a, const glm::vec4& b) {
        // The comparisons are strict, so rects that merely touch don't overlap: one ending at x =
        // 10 and one starting at 10 give false.
        return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
    }
    // Taps through the start screen, pressing and lifting in separate frames. It returns void
    // because googletest's ASSERT macros need that.
    void StartRound() {
        ASSERT_TRUE(RunUntil([&] { return Shown("UI/TapToStartScreen"); }));
        const glm::vec2 centre = Centre(ScreenRect("UI/TapToStartScreen"));
        runtime->GetInput().Queue({platform::PointerEvent::Type::Down, centre});
        Frame();
        runtime->GetInput().Queue({platform::PointerEvent::Type::Up, centre});
        Frame();
        ASSERT_TRUE(Shown("UI/GameplayScreen"));
    }
    // Everything on at once, as a fight in the dark that starts a wave would have it.
    void ShowAll() {
        View<MV::UnsafeZones::DangerZoneView>().Show(5.0f);
        View<MV::UnsafeZones::DangerZoneMaskView>().Show();
        // Two groups, of 4 and 5 enemies; the counter is later expected to have one progress bar
        // for each group.
        std::vector<MV::Enemies::WaveParameter> groups(2);
        groups[0].enemies.resize(4);
        groups[1].enemies.resize(5);
        auto& counter = View<MV::Enemies::WaveCounterView>();
        counter.Show(groups, 3);
        counter.UpdateData(1, 5, 0);
        // A signal is a component on a new entity, which the game's systems pick up in a later
        // frame; the start banner appears in answer to it.
        World().Add<MV::Enemies::WaveStartSignal>(World().NewEntity());
        // Half a second at 60 frames a second, enough for the signal to be handled and the
        // elements to come up.
        for (int i = 0; i < 30; ++i) {
            Frame();
        }
    }
};

// Shared by both tests, so an element added here is checked for showing and for letting presses
// through.
const char* const kFightElements[] = {
    "UI/GameplayScreen/DangerZoneMask", "UI/GameplayScreen/WaveCounter",
    "UI/GameplayScreen/DangerZone", "UI/GameplayScreen/StartFight"};

TEST_F(FightHudTest, TheFightElementsAreHiddenUntilAskedForAndThenShowWithoutCoveringTheHud) {
    StartRound();
    EXPECT_FALSE(Shown("UI/GameplayScreen/DangerZone"));
    EXPECT_FALSE(Shown("UI/GameplayScreen/WaveCounter"));
    EXPECT_FALSE(Shown("UI/GameplayScreen/StartFight"));
    // The mask is judged by its opacity, because it is hidden by an alpha of 0 and not by being
    // switched off.
    EXPECT_FLOAT_EQ(View<MV::UnsafeZones::DangerZoneMaskView>()._canvasGroup->alpha, 0.0f);

    ShowAll();
    for (const char* path : kFightElements) {
        EXPECT_TRUE(Shown(path)) << path;
    }
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 0.0f) << "the start banner holds the game";
    EXPECT_EQ(View<MV::Enemies::WaveCounterView>().ProgressBars().size(), 2u);
    // The mask is left out of this comparison: it is the darkening overlay, while the other three
    // are banners that need their own place.
    for (const char* hud : {"UI/GameplayScreen/Wallet", "UI/GameplayScreen/SettingsButton"}) {
        for (const char* banner : {"UI/GameplayScreen/WaveCounter", "UI/GameplayScreen/DangerZone",
                                   "UI/GameplayScreen/StartFight"}) {
            EXPECT_FALSE(Overlap(ScreenRect(hud), ScreenRect(banner))) << banner << " on " << hud;
        }
    }
    // The danger banner is also kept clear of the other two, as they can be up at the same time.
    EXPECT_FALSE(Overlap(ScreenRect("UI/GameplayScreen/DangerZone"),
                         ScreenRect("UI/GameplayScreen/StartFight")));
    EXPECT_FALSE(Overlap(ScreenRect("UI/GameplayScreen/DangerZone"),
                         ScreenRect("UI/GameplayScreen/WaveCounter")));
}

TEST_F(FightHudTest, APressOnAnyFightElementStillSteersTheStick) {
    StartRound();
    ShowAll();
    auto& joystick = World().GetPool<Shared::JoystickData>();
    // Exactly one stick is needed, since the reading below comes from the first entity in the
    // pool.
    ASSERT_EQ(joystick.Count(), 1u);
    for (const char* path : kFightElements) {
        SCOPED_TRACE(path);
        const glm::vec2 press = Centre(ScreenRect(path));
        // A null hit means that the interface has nothing to handle here, which leaves the press
        // to the stick.
        EXPECT_EQ(runtime->UI().Raycast(press), nullptr) << "no widget takes the press";
        runtime->GetInput().Queue({platform::PointerEvent::Type::Down, press});
        Frame();
        // Sixty pixels up from the press; screen y grows upwards, so the stick must read a
        // positive y.
        runtime->GetInput().Queue({platform::PointerEvent::Type::Move, press + glm::vec2(0, 60)});
        Frame();
        EXPECT_GT(joystick.Get(joystick.Entities()[0]).Input.y, 0.0f) << "pushed up";
        // Lifts before the next element is tried, so that its press starts a new push.
        runtime->GetInput().Queue({platform::PointerEvent::Type::Up, press + glm::vec2(0, 60)});
        Frame();
    }
}

// The hero's respawn ends the fight on screen too: the counter goes and the dark clears.
TEST_F(FightHudTest, TheRespawnTakesTheWaveCounterAndTheDarkeningAway) {
    StartRound();
    ShowAll();
    // The start banner stops game time, so the respawn has to wait until it has gone and time runs
    // again; 600 frames allow ten seconds.
    ASSERT_TRUE(RunUntil([] { return platform::Time::TimeScale() == 1.0f; }, 600));
    // Add returns the new component, so its delay is set in place; zero lets the respawn happen
    // without a wait.
    World().Add<MV::Player::PlayerRespawnSignal>(World().NewEntity()).Delay = 0.0f;
    RunUntil([&] { return !Shown("UI/GameplayScreen/WaveCounter"); }, 600);
    EXPECT_FALSE(Shown("UI/GameplayScreen/WaveCounter"));
    // The darkening may clear after the counter has gone, so it gets its own ten seconds to reach
    // an alpha of exactly 0.
    EXPECT_TRUE(RunUntil(
        [&] { return View<MV::UnsafeZones::DangerZoneMaskView>()._canvasGroup->alpha == 0.0f; },
        600));
}

}  // namespace
}  // namespace app
