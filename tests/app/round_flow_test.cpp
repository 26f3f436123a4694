// The whole game in-process on the real content: boot, the first level, a completed round, the
// next level, a failed round and its retry.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/runner.h"
#include "core/container/container_host.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/game_states/game_states.h"
#include "core/level_loading/level_components.h"
#include "core/level_loading/progression_info.h"
#include "core/view_binding/scene_view.h"
#include "game_content_fixture.h"
#include "platform/app/runtime.h"
#include "platform/ui/rect_transform.h"
#include "shared/currency/wallet.h"

namespace app {
namespace {

using namespace Modules;

// Plays whole rounds on a running game and checks screens, wallets, saved level and scene contents
// after each step. Both tests wait for the tap-to-start screen, tap it, then create a round-ending
// state directly in the ECS world instead of fighting the round out. One frame later the matching
// end screen must be up, and its button leads to the next load. The helpers look things up afresh
// on each call, because a level load replaces the scene objects.
class RoundFlowTest : public GameContentFixture<> {
protected:
    void SetUp() override { StartGame(); }
    void Frame() { runtime->Frame(1.0f / 60.0f); }
    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* scene = runtime->Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }
    bool Shown(const std::string& path) {
        platform::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame. The default 300 frames are five seconds of game time at 60 frames a
    // second.
    bool RunUntil(const std::function<bool()>& condition, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) {
                return true;
            }
            Frame();
        }
        return condition();
    }
    platform::ecs::World& World() {
        // Nothing here is checked for null, so call it only once the scene with the Ecs object is
        // active, as after a successful RunUntil.
        return *Find("Ecs")->GetComponent<Core::EcsStartup>()->GetWorld();
    }
    Shared::WalletsFacade& Wallets() {
        return Core::AppContainer::Instance()->Component<Shared::WalletsFacade>();
    }
    // Presses and releases the pointer on the centre of a widget.
    void Tap(const std::string& path) {
        // The rect holds x, y, width and height, so half of z and w lead to the centre. Press and
        // release get a frame each, so the game handles them one after the other.
        glm::vec4 rect = Find(path)->GetComponent<platform::RectTransform>()->ScreenRect();
        glm::vec2 centre(rect.x + rect.z / 2, rect.y + rect.w / 2);
        runtime->GetInput().Queue({platform::PointerEvent::Type::Down, centre});
        Frame();
        runtime->GetInput().Queue({platform::PointerEvent::Type::Up, centre});
        Frame();
    }
    // Names of the scene objects of every level entity.
    std::set<std::string> LevelRoots() {
        std::set<std::string> roots;
        platform::ecs::World& world = World();
        // Many entities share one root, and the set folds them into one name. An entity left over
        // from an earlier level would add a second name and fail the comparison.
        for (platform::ecs::Entity entity : world.AliveEntities()) {
            if (world.Has<Core::LevelEntityTag>(entity) && world.Has<Core::SceneView>(entity)) {
                if (platform::SceneObject* object =
                        world.Get<Core::SceneView>(entity).SceneObject.Get()) {
                    roots.insert(object->Root().Name());
                }
            }
        }
        return roots;
    }
    // The default of -1 tells "nothing saved" apart from level 0, since stored levels count from
    // zero.
    int StoredLevel() { return static_cast<int>(runtime->Prefs().GetInt("qv_current_level", -1)); }
};

TEST_F(RoundFlowTest, CompletingARoundPaysTheRewardAndTheNextButtonLoadsTheNextLevel) {
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/TapToStartScreen"); }))
        << "boot, level, tap to start";
    EXPECT_EQ(LevelRoots(), std::set<std::string>{"Level 1"});
    Tap("UI/TapToStartScreen");
    ASSERT_TRUE(Shown("UI/GameplayScreen"));

    const int before = Wallets().Player().Amount();
    // The reward goes in before the state is created, so the frame that handles the state finds 25
    // to pay.
    Wallets().AddRoundReward(25);
    Core::StateFactory::CreateState<Core::RoundCompletedState>(World());
    Frame();
    EXPECT_TRUE(Shown("UI/RoundCompletedScreen"));
    EXPECT_FALSE(Shown("UI/GameplayScreen"));
    EXPECT_EQ(Wallets().Player().Amount(), before + 25) << "the round's reward is paid";
    EXPECT_EQ(StoredLevel(), 1) << "the next level number is saved at once";
    // The label must still show the amount after the payout, as the reward wallet is emptied only
    // by the next level.
    EXPECT_EQ(Find("UI/RoundCompletedScreen/Panel/Reward")->GetComponent<platform::Text>()->text,
              "25");

    Tap("UI/RoundCompletedScreen/Panel/Button");
    EXPECT_EQ(Wallets().RoundReward().Amount(), 0) << "the next level empties the reward wallet";
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/TapToStartScreen"); }));
    EXPECT_EQ(LevelRoots(), std::set<std::string>{"Level 2"})
        << "the first level's entities are gone";
    EXPECT_EQ(Find("Level 1"), nullptr) << "and so are its scene objects";
    EXPECT_NE(Find("Level 2"), nullptr);
}

TEST_F(RoundFlowTest, RetryingAFailedRoundReloadsTheSameLevel) {
    // Stored before this test waits for the load, so the game opens that level: index 2 is "Level
    // 3".
    runtime->Prefs().SetInt("qv_current_level", 2);
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/TapToStartScreen"); }));
    EXPECT_EQ(LevelRoots(), std::set<std::string>{"Level 3"});
    Tap("UI/TapToStartScreen");
    // The retried level has the same name, so only a reference to the old object can show that it
    // was replaced: it tests false once that object is destroyed.
    platform::Ref<platform::SceneObject> firstTry(Find("Level 3"));

    Core::StateFactory::CreateState<Core::RoundFailedState>(World());
    Frame();
    ASSERT_TRUE(Shown("UI/RoundFailedScreen"));
    Tap("UI/RoundFailedScreen/Panel/Button");
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/TapToStartScreen"); }));
    EXPECT_EQ(LevelRoots(), std::set<std::string>{"Level 3"});
    EXPECT_FALSE(firstTry) << "a fresh copy of the level";
    EXPECT_EQ(Core::ProgressionInfo::CurrentLevel, 2);
    EXPECT_EQ(StoredLevel(), 2);
}

}  // namespace
}  // namespace app
