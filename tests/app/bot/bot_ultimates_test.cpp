// The bot in a fight on the real content, in-process: with enemies crowding the hero during a
// wave it drags the blast from its button onto them and lifts it there, and heals the party once
// it is hurt.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/bot/bot.h"
#include "app/runner.h"
#include "core/container/container_host.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/attack_areas/attack_area_components.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/player/player_components.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace app::bot {
namespace {

using namespace Modules;

// Plays the real content with a hooked-in bot and stages a crowded wave for it. What the bot did
// is then read from the log and from the player's attack component.
class BotUltimatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllTypes();
        platform::RuntimeSettings settings;
        settings.assetsDir = GAME_SOURCE_ASSETS_DIR;
        settings.dataDir = dir.Path();
        settings.deterministicLoads = true;
        // Fixes the randomness of both the runtime and the bot.
        settings.seed = 5;
        runtime = std::make_unique<platform::Runtime>(settings);
        bot = std::make_unique<Bot>(*runtime, settings.seed);
        runtime->AddHook(platform::FramePhase::Input, [this](float) { bot->Frame(); });
        runtime->Scenes().LoadSceneNow(0);
    }
    void TearDown() override {
        // Destroys the runtime and its Input hook while the bot is still there to be called, then
        // clears the shared containers for the next test.
        runtime.reset();
        Core::AppContainer::ResetInstance();
        Core::SceneContainer::ResetInstance();
    }
    // Steps the game by 1/60 second until the condition holds: 15 seconds allow at most 900
    // frames. The final check covers the state left by the last frame.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (condition()) {
                return true;
            }
            runtime->Frame(1.0f / 60.0f);
        }
        return condition();
    }
    // Null until the active scene has its "Ecs" object, so conditions polled from the start have
    // to test it.
    platform::ecs::World* World() {
        platform::Scene* scene = runtime->Scenes().ActiveScene();
        platform::SceneObject* host = scene ? scene->Find("Ecs") : nullptr;
        return host ? host->GetComponent<Core::EcsStartup>()->GetWorld() : nullptr;
    }
    // A wave as the game starts one, with six enemies in a bunch 3 m north of the hero.
    void StartCrowdedWave() {
        platform::ecs::World& world = *World();
        // Takes the first player entity, so the hero must already be spawned when this is called.
        platform::ecs::Entity player = world.GetPool<MV::Player::Player>().Entities().at(0);
        const glm::vec3 at =
            world.Get<Core::SceneView>(player).SceneObject->GetTransform().Position();
        for (int i = 0; i < 6; ++i) {
            auto& request = world.Add<MV::Enemies::EnemySpawnSignal>(world.NewEntity());
            // x runs from -1.0 to 1.0 in steps of 0.4, and z alternates between 3.0 and 3.3. The
            // six stand in two staggered rows, close enough for one blast to reach several.
            request.Position = at + glm::vec3(-1.0f + 0.4f * i, 0.0f, 3.0f + 0.3f * (i % 2));
        }
        // The wave's tag and start signal each get an entity of their own, as the spawn requests
        // do.
        world.Add<MV::Enemies::WaveRunningTag>(world.NewEntity());
        world.Add<MV::Enemies::WaveStartSignal>(world.NewEntity());
    }

    // Members are destroyed in reverse order, so the directory outlasts the runtime that writes to
    // it.
    testing_support::TempDir dir;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<Bot> bot;
    platform::LogCapture log;
};

TEST_F(BotUltimatesTest, InAWaveItAimsTheBlastAtTheCrowdAndReleasesIt) {
    ASSERT_TRUE(RunUntil(
        [&] { return World() && !World()->Filter<Core::GamePlayState>().End().Empty(); }, 5.0));
    // Called only after play has begun, because it uses the world and the hero without checking
    // for them.
    StartCrowdedWave();
    ASSERT_TRUE(RunUntil([&] { return log.Contains(">>> Area attack landed: "); }, 15.0))
        << "the blast reloads in 5 s after the wave's banner";
    EXPECT_TRUE(log.Contains("area attack on "));
    // The spaces around the 0 limit the match to a count of exactly zero; a landing on 10 would
    // not match.
    EXPECT_EQ(log.Count(platform::LogLevel::Info, ">>> Area attack landed: 0 "), 0)
        << "it landed on the crowd";
    platform::ecs::World& world = *World();
    platform::ecs::Entity player = world.GetPool<MV::Player::Player>().Entities().at(0);
    // Checked on the frame where the landing was found in the log: the countdown is running again,
    // so the blast was really spent.
    EXPECT_GT(world.Get<MV::Shooting::AttackAreas::AttackArea>(player).ReloadCountdown, 0.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace app::bot
