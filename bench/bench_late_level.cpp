// The first level late in play, run and drawn as the game runs windowed (app::GameSession in an
// offscreen window, a fixed 1/60 s step, seed 1, a data folder of its own). Before the first
// frame the store is seeded with every zone of the level paid, money in the wallet and five
// carriers hired (the carrier-count upgrade at level 5; its price list is lengthened in memory
// for that, the shipped store sells two). The market's spawner is let bring in 30 shoppers, the
// player stands at the market's register serving them and both allies follow it. After a
// warm-up that fills the market, a baseline window is timed; then a running wave of 40 enemies
// (the game's own spawn requests, above ground, on a ring round the player) closes in on the
// player and the allies, who shoot back, and the measured window follows. Before each frame,
// outside the clock, the health of the enemies and of everything they attack is given back, so
// the fight holds, and the shelves for shoppers are topped up, so shopping never stops for want
// of crates. Each sample is one whole frame: `Runtime::Frame` (input, physics, the game's
// groups, routines and tweens, navigation, camera, the drawing and the swap) with the GPU's work
// finished before the clock stops. Reports
//   frame_p50_us, frame_p99_us, frame_max_us  whole frames of the window
//   baseline_p50_us, _p99_us, _max_us          whole frames before the wave
//   ratio_vs_baseline                          the medians' ratio
//   simulation_p50_us                          the frame up to the drawing (median)
//   update_us                                  the frame update group (mean)
//   shoppers, enemies, allies, carriers        present, mean over the window
//   served                                     shoppers who left during the window
//   shots                                      bullets fired during the window
//   draw_calls, mesh_instances                 drawn, mean over the window
//   errors                                     lines the game logged as errors (printed too)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/game_session.h"
#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/client_spawner_component.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/persistence/int_array_prefs.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/upgrades/upgrade_values.h"
#include "arcade_mechanic/upgrades/upgrades_config.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "frame_times.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_component.h"
#include "game/combat/health/health_components.h"
#include "game/combat/shooting/shooting_components.h"
#include "gpu_finish.h"
#include "platform/analytics/analytics.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "platform/navigation/navigation_world.h"
#include "scratch_dir.h"

namespace {

namespace Arcade = Modules::ArcadeIdleMechanic;
namespace Enemies = Modules::MV::Enemies;
namespace Health = Modules::MV::Health;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kShoppers = 30;
constexpr int kEnemies = 40;
constexpr int kCarriers = 5;
// Every unlockable of the first level: its three gates and the two lights that open for free.
const std::vector<int> kLevelUnlockables = {0, 1, 2, 10, 13};
constexpr int kMoney = 500;
constexpr double kStartBy = 20.0;            // seconds of game clock for the round to start
constexpr double kWarmUpSeconds = 20.0;      // the market fills, the carriers set to work
constexpr double kWaveWarmUpSeconds = 20.0;  // the wave comes and crowds round the player
constexpr int kBaselineFrames = 600;
constexpr int kWindowFrames = 1200;

// A windowed game in a scratch folder of its own, its store seeded as late in play.
class LateLevel {
public:
    LateLevel() {
        // Drawn without a display, and silent.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        app::Options options;
        options.seed = 1;
        options.dt = kDt;
        options.consent = app::ConsentAnswer::No;  // no question over the window
        options.assetsDir = GAME_ASSETS_DIR;
        options.dataDir = (_scratch.Path() / "data").string();
        int status = 0;
        _session = app::GameSession::Start(options, "", status);
        if (_session != nullptr) {
            SellCarriers();
            SeedStore();
        }
    }
    ~LateLevel() {
        _session.reset();  // hands what analytics holds to the folder first
        // Analytics writes from a thread of its own: nothing may reach the folder once it goes.
        platform::Analytics::SetOutputDirectory({});
    }
    LateLevel(const LateLevel&) = delete;
    LateLevel& operator=(const LateLevel&) = delete;

    // Plays until the round runs, opens the market to 30 shoppers, puts the player at the
    // register, then warms up. False (with `why`) when something is missing.
    bool Build(std::string& why) {
        if (_session == nullptr) {
            why = "the game did not start";
            return false;
        }
        if (!StartRound()) {
            why = "the round did not start";
            return false;
        }
        if (!OpenMarket()) {
            why = "the market's spawner or its config was not found";
            return false;
        }
        platform::SceneObject* player = Find("Level 1/Player");
        platform::SceneObject* cashier = Find("Level 1/Market/Register/Cashier Place");
        if (player == nullptr || cashier == nullptr) {
            why = "the player or the register's cashier place was not found";
            return false;
        }
        player->GetTransform().SetPosition(cashier->GetTransform().Position());
        _player = player;
        if (!WarmUp(kWarmUpSeconds, why)) {
            return false;
        }
        if (static_cast<int>(World().Filter<Arcade::CarrierTag>().End().Count()) < kCarriers) {
            why = "fewer carriers than were hired came";
            return false;
        }
        return true;
    }

    // Starts the wave of kEnemies round the player and lets it close in.
    bool BringWave(std::string& why) {
        World().Add<Enemies::WaveRunningTag>(World().NewEntity());
        RequestEnemies(_player->GetTransform().Position());
        if (!WarmUp(kWaveWarmUpSeconds, why)) {
            return false;
        }
        if (static_cast<int>(World().Filter<Enemies::Enemy>().Exc<Health::IsDead>().End().Count()) <
            kEnemies) {
            why = "fewer enemies than were requested came";
            return false;
        }
        return true;
    }

    // One frame of the window: the hands that keep the scene steady, outside the clock, then
    // the timed whole frame, finished on the GPU; `us` is its time. False when the run ended.
    bool TimedFrame(bench::FrameTimes& frames, double& us) {
        Keep();
        bool running = true;
        us = frames.Time([&] {
            running = Step();
            bench::FinishGpuWork();
        });
        return running;
    }

    platform::Runtime& Runtime() { return _session->Runtime(); }
    const platform::RenderStats& Drawn() const { return _session->GetDisplay()->LastFrame(); }
    platform::ecs::World& World() { return *Host()->GetWorld(); }
    Modules::Core::EcsStartup* Host() {
        platform::SceneObject* ecs = Find("Ecs");
        return ecs ? ecs->GetComponent<Modules::Core::EcsStartup>() : nullptr;
    }
    int Count(platform::ecs::Filter& filter) { return static_cast<int>(filter.Count()); }
    int Left() {
        Arcade::ClientSpawnerComponent* spawner = Spawner();
        return spawner ? spawner->Spawned() - spawner->NumberOfActiveClients() : 0;
    }

private:
    // The upgrades config, cached before the game scene reads it, with the carrier-count
    // upgrade priced up to kCarriers levels (the later levels at the shipped top price).
    void SellCarriers() {
        _upgrades =
            _session->Runtime().GetAssets().LoadConfig<Arcade::UpgradesConfig>("configs/upgrades");
        for (Arcade::UpgradesParameters& upgrade : _upgrades->upgrades) {
            if (upgrade.upgradeId == Arcade::UpgradeIds::AddCarrier &&
                !upgrade.pricesByLevel.empty()) {
                upgrade.pricesByLevel.resize(kCarriers, upgrade.pricesByLevel.back());
            }
        }
    }
    void SeedStore() {
        platform::PreferenceStore& prefs = _session->Runtime().Prefs();
        std::vector<int> costs(kLevelUnlockables.back() + 1,
                               Arcade::IdleGameSaveLoader::NoSavedCost);
        for (int id : kLevelUnlockables) {
            costs[static_cast<size_t>(id)] = 0;
        }
        Arcade::IntArrayPrefs::Set(prefs, Arcade::SavePaths::UnlockablesRemainingCosts(), costs);
        std::vector<int> upgrades(Arcade::UpgradeIds::AddCarrier + 1, 0);
        upgrades[Arcade::UpgradeIds::AddCarrier] = kCarriers;
        Arcade::IntArrayPrefs::Set(prefs, Arcade::SavePaths::CurrentUpgradeLevels(), upgrades);
        prefs.SetInt(Arcade::SavePaths::IsFirstLaunch(), 0);
        prefs.SetInt("c_wallet_0", kMoney);
        prefs.Flush();
    }

    bool WarmUp(double seconds, std::string& why) {
        const double until = Clock() + seconds;
        while (Clock() < until) {
            if (!Frame()) {
                why = "the game ended during the warm-up";
                return false;
            }
        }
        return true;
    }
    bool Step() {
        _session->Runtime().Frame(kDt);
        return !_session->Runtime().QuitRequested() && !_session->Runtime().Scenes().FatalError();
    }
    bool Frame() {
        Keep();
        return Step();
    }

    // Waits for the level, taps to start the round and waits for play.
    bool StartRound() {
        platform::Input& input = _session->Runtime().GetInput();
        bool tapped = false;
        while (Host() == nullptr || !Host()->IsBuilt() ||
               World().Filter<Modules::Core::GamePlayState>().End().Empty()) {
            if (Clock() > kStartBy || !Step()) {
                return false;
            }
            if (!tapped && Find("Level 1") != nullptr && Clock() > 2.0) {
                input.Queue({platform::PointerEvent::Type::Down, {270, 480}});
                Step();
                input.Queue({platform::PointerEvent::Type::Up, {270, 480}});
                tapped = true;
            }
        }
        return true;
    }

    Arcade::ClientSpawnerComponent* Spawner() {
        platform::SceneObject* entrance = Find("Level 1/Market/Entrance");
        return entrance ? entrance->GetComponent<Arcade::ClientSpawnerComponent>() : nullptr;
    }

    // The shipped clients config with room for 30 shoppers, brought in quickly.
    bool OpenMarket() {
        Arcade::ClientSpawnerComponent* spawner = Spawner();
        if (spawner == nullptr || spawner->clientsConfig.Get() == nullptr) {
            return false;
        }
        const Arcade::ClientsConfig& shipped = *spawner->clientsConfig.Get();
        _config = std::make_shared<Arcade::ClientsConfig>();
        _config->orderVariants = shipped.orderVariants;
        _config->cashRegisterCashierPlaceRadius = shipped.cashRegisterCashierPlaceRadius;
        _config->retargetCooldownInSeconds = shipped.retargetCooldownInSeconds;
        _config->clientSpawnLimitWhenAppMinimized = shipped.clientSpawnLimitWhenAppMinimized;
        _config->cooldownDecreasePerEveryEvenUpgrade = shipped.cooldownDecreasePerEveryEvenUpgrade;
        _config->maxClientSpawnFromASingleSpawner = kShoppers;
        _config->clientSpawnLimitWithoutUpgrades = kShoppers;
        _config->minSpawnCooldown = 0.05f;
        _config->lowerSpawnCooldownWithoutUpgrades = 0.05f;
        _config->upperSpawnCooldownWithoutUpgrades = 0.1f;
        spawner->clientsConfig.asset = _config;
        return true;
    }

    // Spawn requests of the three kinds in turn, on a ring 10 to 16 m round `around`, each
    // moved to the nearest point of the mesh, above ground.
    void RequestEnemies(glm::vec3 around) {
        const Enemies::EnemyType kinds[] = {Enemies::EnemyType::EnemySlow,
                                            Enemies::EnemyType::EnemyFast,
                                            Enemies::EnemyType::EnemyBigGuy};
        platform::ecs::World& world = World();
        for (int i = 0; i < kEnemies; ++i) {
            const float angle = 6.2832f * static_cast<float>(i) / kEnemies;
            const float radius = 10.0f + 6.0f * static_cast<float>(i % 4) / 3.0f;
            glm::vec3 at = around + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
            at = _session->Runtime().Navigation().NearestPoint(at, 4.0f).value_or(at);
            Enemies::EnemySpawnSignal& request =
                world.Add<Enemies::EnemySpawnSignal>(world.NewEntity());
            request.EnemyType = kinds[i % 3];
            request.Position = glm::vec3(at.x, 0.0f, at.z);
            request.Delay = 0.0f;
            request.Underground = false;
        }
    }

    // What keeps the scene steady between frames: health given back to the enemies and to
    // everything they attack (no blow empties it in a frame), and crates in every shelf for
    // shoppers that has room.
    void Keep() {
        platform::ecs::World& world = World();
        Refill(world.Filter<Enemies::TargetForEnemy>().Inc<Health::Health>().End());
        Refill(world.Filter<Enemies::Enemy>().Inc<Health::Health>().Exc<Health::IsDead>().End());
        for (platform::ecs::Entity shelf : world.Filter<Arcade::ResourceStorageForClientsTag>()
                                               .Inc<Arcade::ResourceInventory>()
                                               .End()) {
            Arcade::InventoryComponent* inventory = Arcade::InventoryOf(world, shelf);
            if (inventory != nullptr && inventory->HasSpaceFor(1, 1) &&
                world.Filter<Arcade::SpawnResourceSignal>().End().Count() < 4) {
                Arcade::RequestSpawn(world, 1,
                                     platform::Ref<platform::SceneObject>(&inventory->GetObject()),
                                     platform::ecs::NullEntity, shelf, false);
            }
        }
    }
    void Refill(platform::ecs::Filter& healthy) {
        platform::ecs::World& world = World();
        for (platform::ecs::Entity entity : healthy) {
            Health::Health& health = world.Get<Health::Health>(entity);
            if (health.MaxValue < 1e6f) {
                health.MaxValue = 1e6f;
            }
            if (!health.IsFull()) {
                health.SetCurrentValue(health.MaxValue);
            }
        }
    }

    double Clock() { return _session->Runtime().Clock().unscaledTime; }
    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* scene = _session->Runtime().Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }

    bench::ScratchDir _scratch{"bench_late_level_"};
    std::unique_ptr<app::GameSession> _session;
    std::shared_ptr<Arcade::ClientsConfig> _config;
    std::shared_ptr<Arcade::UpgradesConfig> _upgrades;
    platform::SceneObject* _player = nullptr;
};

void BM_LateLevelFrame(benchmark::State& state) {
    platform::Log::SetStderrEnabled(false);
    platform::LogCapture log;
    auto level = std::make_unique<LateLevel>();
    std::string why;
    // The baseline: the same late level, market and carriers at work, before the wave.
    bench::FrameTimes baseline;
    bool built = level->Build(why);
    for (int i = 0; built && i < kBaselineFrames; ++i) {
        double us = 0.0;
        built = level->TimedFrame(baseline, us);
        why = built ? why : "the game ended during the baseline";
    }
    if (!built || !level->BringWave(why)) {
        platform::Log::SetStderrEnabled(true);
        state.SkipWithError(why.c_str());
        return;
    }
    platform::ecs::World& world = level->World();
    platform::ecs::Filter& shoppers = world.Filter<Arcade::ClientTag>().End();
    platform::ecs::Filter& enemies =
        world.Filter<Enemies::Enemy>().Inc<Modules::Core::SceneView>().Exc<Health::IsDead>().End();
    platform::ecs::Filter& allies =
        world.Filter<Modules::MV::PlayerAssistants::Assistant>().Exc<Health::IsDead>().End();
    platform::ecs::Filter& carriers = world.Filter<Arcade::CarrierTag>().End();
    platform::ecs::Filter& bullets = world.Filter<Modules::MV::Shooting::Bullet>().End();
    platform::ecs::Systems* update = level->Host()->UpdateSystems();

    // The simulation's share: from the frame's start to the drawing (the last hook of the
    // camera phase, the display's render hook comes next).
    bench::FrameTimes simulation;
    bench::FrameTimes::Clock::time_point frameStart;
    const int startHook = level->Runtime().AddHook(
        platform::FramePhase::Input, [&](float) { frameStart = bench::FrameTimes::Clock::now(); });
    const int cameraHook = level->Runtime().AddHook(platform::FramePhase::Camera, [&](float) {
        simulation.Add(
            std::chrono::duration<double, std::micro>(bench::FrameTimes::Clock::now() - frameStart)
                .count());
    });

    bench::FrameTimes frames;
    frames.Reserve(kWindowFrames);
    double drawCalls = 0.0;
    double meshInstances = 0.0;
    double updateSeconds = 0.0;
    double shopperSum = 0.0;
    double enemySum = 0.0;
    double allySum = 0.0;
    double carrierSum = 0.0;
    int shots = 0;
    float latestShot = -1.0f;  // bullets of one frame share their spawn time
    const int leftBefore = level->Left();
    bool running = true;
    for (auto _ : state) {
        double us = 0.0;
        running = level->TimedFrame(frames, us);
        state.SetIterationTime(us * 1e-6);
        if (!running) {
            state.SkipWithError("the game ended during the window");
            break;
        }
        updateSeconds += update->LastRunSeconds();
        drawCalls += level->Drawn().drawCalls;
        meshInstances += level->Drawn().meshInstances;
        shopperSum += level->Count(shoppers);
        enemySum += level->Count(enemies);
        allySum += level->Count(allies);
        carrierSum += level->Count(carriers);
        float latest = latestShot;
        for (platform::ecs::Entity bullet : bullets) {
            const float spawned = world.Get<Modules::MV::Shooting::Bullet>(bullet).SpawnTime;
            shots += spawned > latestShot ? 1 : 0;
            latest = std::max(latest, spawned);
        }
        latestShot = latest;
    }
    level->Runtime().RemoveHook(startHook);
    level->Runtime().RemoveHook(cameraHook);
    benchmark::DoNotOptimize(running);
    platform::Log::SetStderrEnabled(true);
    for (const platform::LogEntry& entry : log.Entries()) {
        if (entry.level == platform::LogLevel::Error) {
            fprintf(stderr, "%s\n", entry.text.c_str());
        }
    }
    const double count = static_cast<double>(std::max<size_t>(frames.Count(), 1));
    frames.Report(state);
    baseline.Report(state, "baseline");
    state.counters["ratio_vs_baseline"] =
        baseline.Median() > 0.0 ? frames.Median() / baseline.Median() : 0.0;
    state.counters["update_us"] = updateSeconds * 1e6 / count;
    state.counters["simulation_p50_us"] = simulation.Median();
    state.counters["draw_calls"] = drawCalls / count;
    state.counters["mesh_instances"] = meshInstances / count;
    state.counters["lit_circles"] = level->Drawn().litCircles;
    state.counters["particles"] = level->Drawn().particles;
    state.counters["ui_quads"] = level->Drawn().uiQuads;
    state.counters["shoppers"] = shopperSum / count;
    state.counters["enemies"] = enemySum / count;
    state.counters["allies"] = allySum / count;
    state.counters["carriers"] = carrierSum / count;
    state.counters["served"] = level->Left() - leftBefore;
    state.counters["shots"] = shots;
    state.counters["errors"] = log.Count(platform::LogLevel::Error, "");
}
BENCHMARK(BM_LateLevelFrame)
    ->Iterations(kWindowFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
