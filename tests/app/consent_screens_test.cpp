// The analytics question and the settings switch on the real content, in-process: the question
// covers the tap-to-start screen until it is answered, and the switch changes the answer.
#include <gtest/gtest.h>

#include <functional>

#include "core/ecs_host/ecs_startup.h"
#include "core/game_states/game_states.h"
#include "game_content_fixture.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_consent.h"
#include "platform/ui/rect_transform.h"

namespace app {
namespace {

using namespace Modules;

class ConsentScreensTest : public GameContentFixture<> {
protected:
    // The question doesn't have to be up when this returns; both tests wait for it with RunUntil.
    void SetUp() override {
        StartGame();
        platform::AnalyticsConsent::Begin(true);
    }
    void TearDown() override {
        GameContentFixture<>::TearDown();
        // The consent belongs to the process and not to the runtime, so a Yes from one test would
        // otherwise reach the next.
        platform::Analytics::SetConsent(false);
    }
    void Frame() { runtime->Frame(1.0f / 60.0f); }
    platform::SceneObject* Find(const std::string& path) {
        // Looked up anew on each call, so no object pointer is kept across frames; without an
        // active scene the result is null.
        platform::Scene* scene = runtime->Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }
    bool Shown(const std::string& path) {
        // Asks about the whole chain of parents, so an element inside a closed screen counts as
        // hidden.
        platform::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // Tests the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame. The default of 300 frames is five seconds of game time.
    bool RunUntil(const std::function<bool()>& condition, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) {
                return true;
            }
            Frame();
        }
        return condition();
    }
    bool Playing() {
        // Dereferences the Ecs object unchecked, so the scene must be loaded; the tests call it
        // after a screen has been seen.
        platform::ecs::World& world = *Find("Ecs")->GetComponent<Core::EcsStartup>()->GetWorld();
        // A round is on as soon as one entity carries GamePlayState.
        return !world.Filter<Core::GamePlayState>().End().Empty();
    }
    void Tap(const std::string& path) {
        glm::vec4 rect = Find(path)->GetComponent<platform::RectTransform>()->ScreenRect();
        // The rect holds x, y, width and height, so half the size is added to the corner.
        glm::vec2 centre(rect.x + rect.z / 2, rect.y + rect.w / 2);
        runtime->GetInput().Queue({platform::PointerEvent::Type::Down, centre});
        // The press gets a frame of its own before the lift is queued, so the interface sees them
        // one after the other.
        Frame();
        runtime->GetInput().Queue({platform::PointerEvent::Type::Up, centre});
        Frame();
    }
    // Empty means never answered, which differs from a stored 0, the answer No.
    std::optional<int64_t> Stored() { return runtime->Prefs().FindInt("analytics_consent"); }
};

TEST_F(ConsentScreensTest, TheQuestionCoversTheTapToStartScreenUntilAnswered) {
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/ConsentScreen"); }));
    EXPECT_TRUE(Shown("UI/TapToStartScreen")) << "the question stands over it";
    Tap("UI/ConsentScreen/Dim");
    // One more frame lets a round that was wrongly started show itself before the check.
    Frame();
    EXPECT_FALSE(Playing()) << "a tap beside the answers starts no round";
    EXPECT_TRUE(Shown("UI/ConsentScreen"));
    EXPECT_FALSE(Stored().has_value());
    EXPECT_FALSE(platform::Analytics::HasConsent());

    Tap("UI/ConsentScreen/Panel/Yes");
    ASSERT_TRUE(RunUntil([&] { return !Shown("UI/ConsentScreen"); }, 60));
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(platform::Analytics::HasConsent());
    EXPECT_FALSE(platform::AnalyticsConsent::QuestionPending());
    // Answering must not count as the tap that starts the round; that takes a tap of its own
    // below.
    EXPECT_FALSE(Playing());
    Tap("UI/TapToStartScreen");
    EXPECT_TRUE(RunUntil([&] { return Playing(); }, 10)) << "now a tap starts the round";
}

TEST_F(ConsentScreensTest, TheSettingsSwitchGivesTheOtherAnswerAndShowsIt) {
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/ConsentScreen"); }));
    Tap("UI/ConsentScreen/Panel/No");
    ASSERT_TRUE(RunUntil([&] { return !Shown("UI/ConsentScreen"); }, 60));
    // A refusal is stored as well, as 0 and not as a missing value.
    EXPECT_EQ(Stored(), 0);
    Tap("UI/TapToStartScreen");
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/GameplayScreen/SettingsButton"); }, 60));
    Tap("UI/GameplayScreen/SettingsButton");
    ASSERT_TRUE(
        RunUntil([&] { return Shown("UI/SettingsScreen/Panel/Rows/StatisticsRow/Switch"); }, 60));
    EXPECT_TRUE(Shown("UI/SettingsScreen/Panel/Rows/StatisticsRow/Switch/Off"));
    EXPECT_FALSE(Shown("UI/SettingsScreen/Panel/Rows/StatisticsRow/Switch/On"));

    // The answer so far is No, so the first tap must give 1 and the second 0, which covers both
    // directions. After each tap the stored value, the live consent and the two pictures of the
    // switch have to agree.
    for (const int64_t expected : {1, 0}) {
        SCOPED_TRACE(expected);
        Tap("UI/SettingsScreen/Panel/Rows/StatisticsRow/Switch");
        EXPECT_EQ(Stored(), expected);
        EXPECT_EQ(platform::Analytics::HasConsent(), expected == 1);
        EXPECT_EQ(Shown("UI/SettingsScreen/Panel/Rows/StatisticsRow/Switch/On"), expected == 1);
        EXPECT_EQ(Shown("UI/SettingsScreen/Panel/Rows/StatisticsRow/Switch/Off"), expected == 0);
    }
}

}  // namespace
}  // namespace app
