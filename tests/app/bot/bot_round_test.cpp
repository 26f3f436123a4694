// The bot in the whole game, in-process on the real content: it starts the round, plays the
// first level's economy, and taps "Next" after a completed round and "Retry" after a failed one.
#include "app/bot/bot.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/runner.h"
#include "core/container/container_host.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/game_states/game_states.h"
#include "core/level_loading/level_components.h"
#include "core/level_loading/progression_info.h"
#include "core/view_binding/scene_view.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace app::bot {
namespace {

using namespace Modules;

// Runs the real game frame by frame with a bot hooked into the Input phase. The helpers read the
// outcome from the ECS world and the captured log, and the tests themselves never tap anything.
class BotRoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllTypes();
        platform::RuntimeSettings settings;
        settings.assetsDir = GAME_SOURCE_ASSETS_DIR;
        settings.dataDir = dir.Path();
        // Together with the fixed seed and the fixed frame step, this keeps a run repeatable.
        settings.deterministicLoads = true;
        settings.seed = 11;
        runtime = std::make_unique<platform::Runtime>(settings);
        bot = std::make_unique<Bot>(*runtime, settings.seed);
        // The hook goes in before the scene is loaded, so the bot acts from the first frame on.
        runtime->AddHook(platform::FramePhase::Input, [this](float) { bot->Frame(); });
        runtime->Scenes().LoadSceneNow(0);
    }
    void TearDown() override {
        // The runtime goes first, while the bot that its hook calls still exists. The containers
        // are shared instances, so they are reset to keep state from reaching the next test.
        runtime.reset();
        Core::AppContainer::ResetInstance();
        Core::SceneContainer::ResetInstance();
    }
    // Counts simulated time, not wall time: 5 seconds allow 300 frames of 1/60 second. The
    // condition is checked before each frame, so a true one stops the game exactly there, and once
    // more after the last frame.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (condition()) {
                return true;
            }
            runtime->Frame(1.0f / 60.0f);
        }
        return condition();
    }
    // Looked up afresh on each call, since the active scene can change. Null while there is no
    // scene or no "Ecs" object; an "Ecs" object is expected to carry an EcsStartup.
    platform::ecs::World* World() {
        platform::Scene* scene = runtime->Scenes().ActiveScene();
        platform::SceneObject* host = scene ? scene->Find("Ecs") : nullptr;
        return host ? host->GetComponent<Core::EcsStartup>()->GetWorld() : nullptr;
    }
    template <class State>
    bool In() {
        platform::ecs::World* world = World();
        // A state counts as current when at least one entity carries its component. Without a
        // world the answer is false, so RunUntil can poll through loading.
        return world != nullptr && !world->Filter<State>().End().Empty();
    }
    // The level root's name, once a level is spawned.
    std::string Level() {
        platform::ecs::World* world = World();
        if (world == nullptr) {
            return "";
        }
        // Entities marked for cleaning are left out, so a level on its way out is not reported.
        for (platform::ecs::Entity entity : world->Filter<Core::LevelEntityTag>()
                                                .Inc<Core::SceneView>()
                                                .Exc<Core::CleanEntityTag>()
                                                .End()) {
            platform::SceneObject* object = world->Get<Core::SceneView>(entity).SceneObject.Get();
            // Other level entities can have views too; only the root has no parent.
            if (object != nullptr && object->Parent() == nullptr) {
                return object->Name();
            }
        }
        return "";
    }
    // Needs an existing world, so call it once a state has been seen.
    int RemainingCost(const std::string& gate) {
        platform::ecs::World& world = *World();
        for (platform::ecs::Entity entity :
             world.Filter<MV::UnlockableZones::Unlockable>().Inc<Core::SceneView>().End()) {
            if (world.Get<Core::SceneView>(entity).SceneObject->Name() == gate) {
                return world.Get<MV::UnlockableZones::Unlockable>(entity).View->GetRemainingCost();
            }
        }
        // Not 0, so waiting for a paid gate cannot succeed on a gate that isn't there.
        return -1;
    }

    // Declared first and so destroyed last, after everything that may use the directory.
    testing_support::TempDir dir;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<Bot> bot;
    platform::LogCapture log;
};

TEST_F(BotRoundTest, ItStartsTheRoundAndPaysTheFirstGateFromTheStartingMoneyAndTheCashDesk) {
    ASSERT_TRUE(RunUntil([&] { return In<Core::GamePlayState>(); }, 5.0)) << "a tap started it";
    // Read on the very frame play was first seen, before the bot has paid anything.
    EXPECT_EQ(RemainingCost("Orchard Gate"), 30);
    ASSERT_TRUE(RunUntil([&] { return RemainingCost("Orchard Gate") == 0; }, 40.0));
    EXPECT_TRUE(RunUntil([&] { return log.Contains("unlocked Orchard Gate at "); }, 2.0))
        << "the milestone once the gate has opened";
    EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 0);
}

TEST_F(BotRoundTest, ItTapsNextAfterACompletedRoundAndRetryAfterAFailedOne) {
    ASSERT_TRUE(RunUntil([&] { return In<Core::GamePlayState>(); }, 5.0));
    // The state is created directly, so the test needn't play a whole round to reach the result
    // screen.
    Core::StateFactory::CreateState<Core::RoundCompletedState>(*World());
    ASSERT_TRUE(RunUntil([&] { return In<Core::NextLevelState>(); }, 5.0)) << "Next";
    ASSERT_TRUE(RunUntil([&] { return In<Core::GamePlayState>(); }, 5.0)) << "started again";
    EXPECT_EQ(Level(), "Level 2");

    Core::StateFactory::CreateState<Core::RoundFailedState>(*World());
    ASSERT_TRUE(RunUntil([&] { return In<Core::NextLevelState>(); }, 5.0)) << "Retry";
    ASSERT_TRUE(RunUntil([&] { return In<Core::GamePlayState>(); }, 5.0));
    // The completed round led to Level 2 and the failed one stays there; the level's name and the
    // stored progress are checked separately.
    EXPECT_EQ(Level(), "Level 2");
    EXPECT_EQ(Core::ProgressionInfo::CurrentLevel, 1);
    EXPECT_TRUE(log.Contains("round completed at "));
    EXPECT_TRUE(log.Contains("round failed at "));
}

}  // namespace
}  // namespace app::bot
