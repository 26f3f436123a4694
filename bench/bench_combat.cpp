// Combat on the first level in a headless run: whole frames (Runtime::Frame(1/60)) timed over a
// fixed scripted window, reported as p50_us, p99_us and max_us. Each case has a baseline measured
// in the same run: the same level frames with the same script, before its units are added.
//   BM_HealthBarsFrame  1,000 units with health and the game's health bar part, in and around
//                       the camera's view; each frame a few take a hit (and regenerate after the
//                       game's delay), now and then one dies and one that died a second ago comes
//                       back, so bars show, tween and hide. Target: 0.2 ms a frame.
//                       Reports baseline_p50_us and units_p50_us (p50 less the baseline's).
//   BM_WaveFrame        a wave of 60 enemies (the game's own spawn requests, above ground) around
//                       the player, who walks a circle inside the camp while they close in,
//                       chasing it and the two allies on the navigation mesh, and then stands as
//                       a fight holds it. Target: 1 ms a frame. Reports the
//                       groups' share (update_us, after_update_us), the navigation step with
//                       LateUpdate (navigation_late_us), living_enemies and enemies_moved.
//                       The hero and the allies shoot the crowd as in play (aiming needs them to
//                       stand); the enemies' health is given back each frame so the crowd stays
//                       whole. Target: 1.2 ms a frame. Reports shots (bullets fired in the window)
//                       and bullets_in_flight (their median count).
//   BM_BulletsFrame     500 bullets of the hero's weapon in flight over the camp, fired through
//                       the game's own shot signals from muzzles that sweep round, kept at 500 by
//                       firing as many as land. Target: 0.3 ms a frame for the bullets.
//                       Reports baseline_p50_us, bullets_p50_us and bullets_in_flight.
//   BM_AreaAttackFrame  the same wave, with the hero's area attack aimed at the crowd and
//                       released once every 5 s (aim, slow motion, marker, charge, landing,
//                       hits and pushes); the baseline is the wave without it. Reports
//                       area_attacks and enemies_hit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runner.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/level_loading/level_components.h"
#include "core/view_binding/scene_view.h"
#include "core/view_binding/view_element.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/wave_complete_processing.h"
#include "game/combat/health/health_component.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_config.h"
#include "game/combat/shooting/shooting_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "game/composition/game_config.h"
#include "platform/app/runtime.h"
#include "platform/assets/object_template.h"
#include "platform/navigation/navigation_world.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace Health = Modules::MV::Health;
namespace Enemies = Modules::MV::Enemies;
namespace Shooting = Modules::MV::Shooting;

constexpr float kDt = 1.0f / 60.0f;

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// Frame times of one window, in nanoseconds.
struct Window {
    std::vector<double> frames;

    double P50() const { return Percentile(frames, 0.50) * 1e-3; }
    double P99() const { return Percentile(frames, 0.99) * 1e-3; }
    double Max() const { return *std::max_element(frames.begin(), frames.end()) * 1e-3; }
    void Report(benchmark::State& state) const {
        state.counters["p50_us"] = P50();
        state.counters["p99_us"] = P99();
        state.counters["max_us"] = Max();
    }
};

// A headless run of the game on a data folder of its own, in play on the first level. The
// folder goes with the run, also when a benchmark stops early or the process ends another way.
struct GameRun {
    bench::ScratchDir scratch;
    const std::filesystem::path& data = scratch.Path();
    std::unique_ptr<platform::Runtime> runtime;
    Modules::Core::EcsStartup* host = nullptr;

    explicit GameRun(const std::string& name) : scratch(name + "_") {}
    ~GameRun() { runtime.reset(); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    void Frame() { runtime->Frame(kDt); }

    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* scene = runtime->Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }
    platform::ecs::World& World() { return *host->GetWorld(); }

    // Boots, loads the first level and taps to start the round. False if the level never came.
    bool Start() {
        app::RegisterAllTypes();
        platform::RuntimeSettings settings;
        settings.assetsDir = GAME_ASSETS_DIR;
        settings.dataDir = data;
        settings.headless = true;
        settings.deterministicLoads = true;
        runtime = std::make_unique<platform::Runtime>(settings);
        runtime->GetInput().SetScreenSize({540, 960});
        runtime->Scenes().LoadSceneNow(0);
        for (int i = 0; i < 120 && Find("Level 1") == nullptr; ++i) {
            Frame();
        }
        platform::SceneObject* ecs = Find("Ecs");
        if (Find("Level 1") == nullptr || ecs == nullptr) {
            return false;
        }
        host = ecs->GetComponent<Modules::Core::EcsStartup>();
        runtime->GetInput().Queue({platform::PointerEvent::Type::Down, {270, 480}});
        Frame();
        runtime->GetInput().Queue({platform::PointerEvent::Type::Up, {270, 480}});
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
        return host != nullptr && host->IsBuilt();
    }

    // Runs `frames` frames; `script` runs before each one, outside the clock when `timeScript`
    // is false. Returns the frames' times.
    Window Run(int frames, const std::function<void(int)>& script, bool timeScript) {
        Window window;
        window.frames.reserve(static_cast<size_t>(frames));
        for (int frame = 0; frame < frames; ++frame) {
            if (!timeScript) {
                script(frame);
            }
            const Clock::time_point start = Clock::now();
            if (timeScript) {
                script(frame);
            }
            Frame();
            benchmark::ClobberMemory();
            window.frames.push_back(
                std::chrono::duration<double, std::nano>(Clock::now() - start).count());
        }
        return window;
    }
};

// The unit's maximum health, as the game's unit templates give it.
class BenchUnitHealth final : public platform::SceneComponent, public Health::IMaxHealthSource {
public:
    float MaxHealth() const override { return 100.0f; }
};

// 1,000 units on a 40 x 25 grid of half a metre around the camp, each a level entity with
// Health bound from a HealthComponent whose bar is a clone of parts/health_bar.
struct HealthBarUnits {
    static constexpr int kUnits = 1000;
    static constexpr int kHitsPerFrame = 4;  // every unit is hit once in 250 frames
    static constexpr float kDamage = 6.0f;   // regeneration (2 a second) never quite catches up
    static constexpr int kDeathEvery = 6;    // frames between two deaths
    static constexpr int kDeadFor = 60;      // frames a unit stays dead
    std::vector<platform::ecs::Entity> units;
    std::vector<platform::Slider*> bars;
    std::deque<std::pair<platform::ecs::Entity, int>> dead;  // with the frame of the death
    int hitCursor = 0;

    bool Add(GameRun& run) {
        const auto part =
            run.runtime->GetAssets().LoadTemplate("templates/characters/parts/health_bar");
        platform::SceneObject* root = run.Find("Level 1");
        if (part == nullptr || root == nullptr) {
            return false;
        }
        platform::ecs::World& world = run.World();
        for (int i = 0; i < kUnits; ++i) {
            auto made = std::make_unique<platform::SceneObject>("Bench Unit " + std::to_string(i));
            made->SetActive(false);
            platform::SceneObject& unit = root->AddChild(std::move(made));
            unit.GetTransform().SetPosition({-10.0f + 0.5f * static_cast<float>(i % 40), 0.0f,
                                             -8.0f + 0.5f * static_cast<float>(i / 40)});
            platform::SceneObject& bar = run.runtime->Scenes().Instantiate(*part, &unit);
            unit.AddComponent<BenchUnitHealth>();
            auto& health = unit.AddComponent<Health::HealthComponent>();
            health._slider = bar.Find("Bar")->GetComponent<platform::Slider>();
            health._hideIfEmpty = true;
            health._hideIfFull = true;
            auto& element = unit.AddComponent<Modules::Core::ViewElement>();
            element._components.push_back(platform::Ref<Modules::Core::ViewComponent>(
                static_cast<Modules::Core::ViewComponent*>(&health)));
            unit.SetActive(true);
            const platform::ecs::Entity entity = world.NewEntity();
            world.Add<Modules::Core::LevelEntityTag>(entity);
            element.Spawn(entity, world);
            units.push_back(entity);
            bars.push_back(health._slider.Get());
        }
        return true;
    }

    // The fight's share of a frame: hits (each restarts the wait for regeneration), a death now
    // and then, and the revival of the units that died kDeadFor frames ago.
    void Script(platform::ecs::World& world, int frame) {
        for (int i = 0; i < kHitsPerFrame; ++i) {
            const platform::ecs::Entity unit = units[static_cast<size_t>(hitCursor)];
            hitCursor = (hitCursor + 1) % kUnits;
            Health::Health& health = world.Get<Health::Health>(unit);
            if (health.CurrentValue() <= 0.0f) {
                continue;
            }
            health.SetCurrentValue(health.CurrentValue() - kDamage);
            world.GetOrAdd<Health::HealthRestoring>(unit).HealthRestoringTime =
                Enemies::WaveCompleteProcessing::HEALTH_RESTORE_DELAY;
        }
        while (!dead.empty() && frame - dead.front().second >= kDeadFor) {
            Health::Health& health = world.Get<Health::Health>(dead.front().first);
            health.SetCurrentValue(health.MaxValue);
            dead.pop_front();
        }
        if (frame % kDeathEvery == 0) {
            // Deaths land half the grid away from the hits.
            const platform::ecs::Entity unit =
                units[static_cast<size_t>((hitCursor + kUnits / 2) % kUnits)];
            world.Get<Health::Health>(unit).SetCurrentValue(0.0f);
            dead.emplace_back(unit, frame);
        }
    }

    int BarsShown() const {
        int shown = 0;
        for (const platform::Slider* bar : bars) {
            shown += bar != nullptr && bar->GetObject().ActiveInHierarchy() ? 1 : 0;
        }
        return shown;
    }
};

void BM_HealthBarsFrame(benchmark::State& state) {
    GameRun run("bench_combat_health");
    if (!run.Start()) {
        state.SkipWithError("the first level did not start");
        return;
    }
    const auto none = [](int) {};
    const Window baseline = run.Run(600, none, false);
    HealthBarUnits units;
    if (!units.Add(run)) {
        state.SkipWithError("the health bar part or the level was not found");
        return;
    }
    platform::ecs::World& world = run.World();
    const auto script = [&](int frame) { units.Script(world, frame); };
    run.Run(300, script, true);  // every unit hurt once, regeneration under way
    Window window;
    for (auto _ : state) {
        window = run.Run(600, script, true);
        double total = 0.0;
        for (double ns : window.frames) {
            total += ns;
        }
        state.SetIterationTime(total * 1e-9);
    }
    int alive = 0;
    float sum = 0.0f;
    for (platform::ecs::Entity unit : units.units) {
        alive += world.Has<Health::IsDead>(unit) ? 0 : 1;
        sum += world.Get<Health::Health>(unit).CurrentValue();
    }
    benchmark::DoNotOptimize(sum);
    window.Report(state);
    state.counters["baseline_p50_us"] = baseline.P50();
    state.counters["units_p50_us"] = window.P50() - baseline.P50();
    state.counters["ratio_vs_baseline"] = window.P50() / baseline.P50();
    state.counters["units_alive"] = alive;
    state.counters["bars_shown"] = units.BarsShown();
}
BENCHMARK(BM_HealthBarsFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The first level's camp with the player walking a circle of 2.2 m round its middle (inside the
// light, off the pads), which keeps a crowd chasing it; the two allies follow it.
struct Wave {
    static constexpr int kEnemies = 60;
    static constexpr float kCircleRadius = 2.2f;
    static constexpr float kWalkSpeed = 1.4f;  // metres a second, between the enemies' speeds
    platform::SceneObject* player = nullptr;
    float time = 0.0f;
    bool walking = true;

    void Walk() {
        if (!walking) {
            return;
        }
        time += kDt;
        const float angle = -1.5708f + time * kWalkSpeed / kCircleRadius;
        player->GetTransform().SetPosition(
            {std::cos(angle) * kCircleRadius, 0.0f, std::sin(angle) * kCircleRadius});
    }

    // Keeps everything the enemies attack alive and steady: a health nobody's blows can empty in
    // a frame, given back in full before every frame.
    static void Refill(platform::ecs::World& world, platform::ecs::Filter& targets) {
        for (platform::ecs::Entity target : targets) {
            Health::Health& health = world.Get<Health::Health>(target);
            if (health.MaxValue < 1e6f) {
                health.MaxValue = 1e6f;
            }
            if (!health.IsFull()) {
                health.SetCurrentValue(health.MaxValue);
            }
        }
    }

    // Spawn requests of the three kinds in turn, on a ring 10 to 16 m round the player, each
    // moved to the nearest point of the mesh, above ground.
    static void RequestEnemies(GameRun& run, glm::vec3 around) {
        const Enemies::EnemyType kinds[] = {Enemies::EnemyType::EnemySlow,
                                            Enemies::EnemyType::EnemyFast,
                                            Enemies::EnemyType::EnemyBigGuy};
        platform::ecs::World& world = run.World();
        for (int i = 0; i < kEnemies; ++i) {
            const float angle = 6.2832f * static_cast<float>(i) / kEnemies;
            const float radius = 10.0f + 6.0f * static_cast<float>(i % 4) / 3.0f;
            glm::vec3 at = around + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
            at = run.runtime->Navigation().NearestPoint(at, 4.0f).value_or(at);
            Enemies::EnemySpawnSignal& request =
                world.Add<Enemies::EnemySpawnSignal>(world.NewEntity());
            request.EnemyType = kinds[i % 3];
            request.Position = glm::vec3(at.x, 0.0f, at.z);
            request.Delay = 0.0f;
            request.Underground = false;
        }
    }
};

void BM_WaveFrame(benchmark::State& state) {
    GameRun run("bench_combat_wave");
    if (!run.Start()) {
        state.SkipWithError("the first level did not start");
        return;
    }
    Wave wave;
    wave.player = run.Find("Level 1/Player");
    if (wave.player == nullptr) {
        state.SkipWithError("the player was not found");
        return;
    }
    platform::ecs::World& world = run.World();
    platform::ecs::Filter& targets =
        world.Filter<Enemies::TargetForEnemy>().Inc<Health::Health>().End();
    platform::ecs::Filter& living =
        world.Filter<Enemies::Enemy>().Inc<Modules::Core::SceneView>().Exc<Health::IsDead>().End();
    platform::ecs::Filter& enemyHealth =
        world.Filter<Enemies::Enemy>().Inc<Health::Health>().Exc<Health::IsDead>().End();
    platform::ecs::Filter& bullets = world.Filter<Shooting::Bullet>().End();
    const auto script = [&](int) {
        wave.Walk();
        Wave::Refill(world, targets);
        Wave::Refill(world, enemyHealth);
    };
    run.Run(120, script, false);  // the allies catch up with the walk
    const Window baseline = run.Run(600, script, false);

    Wave::RequestEnemies(run, wave.player->GetTransform().Position());
    run.Run(120, script, false);  // served at once; the crowd closes in
    wave.walking = false;
    if (static_cast<int>(living.Count()) < Wave::kEnemies) {
        state.SkipWithError("fewer enemies than requested were spawned");
        return;
    }
    std::vector<platform::Transform*> enemies;
    std::vector<glm::vec3> before;
    for (platform::ecs::Entity enemy : living) {
        platform::Transform* transform = world.Get<Modules::Core::SceneView>(enemy).Transform;
        enemies.push_back(transform);
        before.push_back(transform->Position());
    }

    // The groups' times and the span from the tweens to the cameras (the navigation step and
    // LateUpdate, where the after-update group runs), frame by frame.
    std::vector<double> update;
    std::vector<double> afterUpdate;
    std::vector<double> stepAndLate;
    Clock::time_point afterRoutines;
    const int afterRoutinesHook = run.runtime->AddHook(
        platform::FramePhase::AfterRoutines, [&](float) { afterRoutines = Clock::now(); });
    const int cameraHook = run.runtime->AddHook(platform::FramePhase::Camera, [&](float) {
        stepAndLate.push_back(
            std::chrono::duration<double, std::nano>(Clock::now() - afterRoutines).count());
        update.push_back(run.host->UpdateSystems()->LastRunSeconds() * 1e9);
        afterUpdate.push_back(run.host->AfterUpdateSystems()->LastRunSeconds() * 1e9);
    });
    // Bullets fired and in flight, counted after each frame's groups.
    std::vector<double> inFlight;
    int shots = 0;
    float latestShot = -1.0f;  // bullets of one frame share their spawn time
    const int shotHook = run.runtime->AddHook(platform::FramePhase::Camera, [&](float) {
        inFlight.push_back(static_cast<double>(bullets.Count()));
        float latest = latestShot;
        for (platform::ecs::Entity bullet : bullets) {
            const float spawned = world.Get<Shooting::Bullet>(bullet).SpawnTime;
            shots += spawned > latestShot ? 1 : 0;
            latest = std::max(latest, spawned);
        }
        latestShot = latest;
    });
    Window window;
    for (auto _ : state) {
        window = run.Run(600, script, false);
        double total = 0.0;
        for (double ns : window.frames) {
            total += ns;
        }
        state.SetIterationTime(total * 1e-9);
    }
    run.runtime->RemoveHook(shotHook);
    run.runtime->RemoveHook(afterRoutinesHook);
    run.runtime->RemoveHook(cameraHook);

    int moved = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
        moved += glm::distance(before[i], enemies[i]->Position()) > 1.0f ? 1 : 0;
    }
    benchmark::DoNotOptimize(moved);
    if (moved == 0) {
        state.SkipWithError("no enemy moved during the window");
        return;
    }
    window.Report(state);
    state.counters["baseline_p50_us"] = baseline.P50();
    state.counters["ratio_vs_baseline"] = window.P50() / baseline.P50();
    state.counters["update_us"] = Percentile(update, 0.50) * 1e-3;
    state.counters["after_update_us"] = Percentile(afterUpdate, 0.50) * 1e-3;
    state.counters["step_and_late_us"] = Percentile(stepAndLate, 0.50) * 1e-3;
    state.counters["living_enemies"] = static_cast<double>(living.Count());
    state.counters["enemies_moved"] = moved;
    state.counters["shots"] = shots;
    state.counters["bullets_in_flight"] = Percentile(inFlight, 0.50);
}
BENCHMARK(BM_WaveFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Muzzles above the camp that sweep round, firing the hero's bullets through shot signals as
// the shooters do, as many each frame as have landed, so kBullets stay in flight. At most
// kPerFrame a frame: the volley builds up over the first flight and then lands and leaves a few
// a frame, as shooters' bullets do, instead of all in one frame.
struct Volley {
    static constexpr size_t kBullets = 500;
    static constexpr int kMuzzles = 10;
    static constexpr float kBulletSpeed = 0.7f;  // about two seconds of flight
    static constexpr size_t kPerFrame = 5;       // 500 bullets over two seconds: 4.1 a frame
    std::vector<platform::SceneObject*> muzzles;
    Shooting::ShootingUnit shot;
    int next = 0;

    bool Add(GameRun& run) {
        const Modules::MV::GameConfig* game =
            run.runtime->GetAssets().LoadConfig<Modules::MV::GameConfig>("configs/game").get();
        const Modules::MV::Player::PlayerConfig* player =
            game != nullptr ? game->playerConfig() : nullptr;
        const Shooting::WeaponConfig* weapon = player != nullptr ? player->weaponConfig() : nullptr;
        platform::SceneObject* root = run.Find("Level 1");
        if (weapon == nullptr || weapon->bulletTemplate().Get() == nullptr || root == nullptr) {
            return false;
        }
        shot.AttackDistance = weapon->attackDistance();
        shot.Damage = weapon->damage();
        shot.BulletSpeed = kBulletSpeed;
        shot.BulletTemplateRef = weapon->bulletTemplate();
        shot.VfxHitTemplate = weapon->vfxHitTemplate();
        shot.PushBackMod = weapon->pushBackMod();
        for (int i = 0; i < kMuzzles; ++i) {
            platform::SceneObject& muzzle = root->AddChild(
                std::make_unique<platform::SceneObject>("Bench Muzzle " + std::to_string(i)));
            const float angle = 6.2832f * static_cast<float>(i) / kMuzzles;
            muzzle.GetTransform().SetPosition(
                {std::cos(angle) * 3.0f, 1.5f, std::sin(angle) * 3.0f});
            muzzles.push_back(&muzzle);
        }
        return true;
    }

    void Fire(platform::ecs::World& world, size_t inFlight, int frame) {
        const size_t wanted = std::min(kBullets - std::min(inFlight, kBullets), kPerFrame);
        for (size_t count = inFlight; count < inFlight + wanted; ++count) {
            platform::SceneObject* muzzle = muzzles[static_cast<size_t>(next)];
            next = (next + 1) % kMuzzles;
            const float yaw = static_cast<float>(frame) * 0.05f + static_cast<float>(count) * 0.7f;
            muzzle->GetTransform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
            shot.ShootPointTransform = platform::Ref<platform::SceneObject>(muzzle);
            world.Add<Shooting::ShootSignal>(world.NewEntity()).ShootingUnit = shot;
        }
    }
};

void BM_BulletsFrame(benchmark::State& state) {
    GameRun run("bench_combat_bullets");
    if (!run.Start()) {
        state.SkipWithError("the first level did not start");
        return;
    }
    const auto none = [](int) {};
    const Window baseline = run.Run(600, none, false);
    Volley volley;
    if (!volley.Add(run)) {
        state.SkipWithError("the hero's weapon, its bullet or the level was not found");
        return;
    }
    platform::ecs::World& world = run.World();
    platform::ecs::Filter& bullets = world.Filter<Shooting::Bullet>().End();
    std::vector<double> inFlight;
    const auto script = [&](int frame) {
        inFlight.push_back(static_cast<double>(bullets.Count()));
        volley.Fire(world, bullets.Count(), frame);
    };
    run.Run(240, script, true);  // the first volley in the air, landing and refired
    inFlight.clear();
    Window window;
    for (auto _ : state) {
        window = run.Run(600, script, true);
        double total = 0.0;
        for (double ns : window.frames) {
            total += ns;
        }
        state.SetIterationTime(total * 1e-9);
    }
    benchmark::DoNotOptimize(bullets.Count());
    window.Report(state);
    state.counters["baseline_p50_us"] = baseline.P50();
    state.counters["bullets_p50_us"] = window.P50() - baseline.P50();
    state.counters["ratio_vs_baseline"] = window.P50() / baseline.P50();
    state.counters["bullets_in_flight"] = Percentile(inFlight, 0.50);
}
BENCHMARK(BM_BulletsFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One area attack every 5 s of the window: the aim starts (as the button's press does), the
// finger moves onto the crowd's middle for a third of a second, then is lifted.
struct AreaAttacks {
    static constexpr int kPeriodFrames = 300;
    static constexpr int kAimFrames = 20;
    int attacks = 0;

    void Script(GameRun& run, int frame, glm::vec3 crowd) {
        platform::ecs::World& world = run.World();
        const int phase = frame % kPeriodFrames;
        if (phase == 0) {
            world.Add<Modules::MV::Ultimates::AttackAreaAimSignal>(world.NewEntity());
        } else if (phase < kAimFrames) {
            if (const platform::Camera* camera = platform::Camera::Main()) {
                const glm::vec3 screen = camera->WorldToScreenPoint(crowd);
                run.runtime->GetInput().Queue(
                    {platform::PointerEvent::Type::Move, {screen.x, screen.y}});
            }
        } else if (phase == kAimFrames) {
            world.Add<Modules::MV::Ultimates::AttackAreaAimedSignal>(world.NewEntity());
            ++attacks;
        }
    }
};

void BM_AreaAttackFrame(benchmark::State& state) {
    GameRun run("bench_combat_area");
    if (!run.Start()) {
        state.SkipWithError("the first level did not start");
        return;
    }
    Wave wave;
    wave.player = run.Find("Level 1/Player");
    if (wave.player == nullptr) {
        state.SkipWithError("the player was not found");
        return;
    }
    platform::ecs::World& world = run.World();
    platform::ecs::Filter& targets =
        world.Filter<Enemies::TargetForEnemy>().Inc<Health::Health>().End();
    platform::ecs::Filter& living =
        world.Filter<Enemies::Enemy>().Inc<Modules::Core::SceneView>().Exc<Health::IsDead>().End();
    platform::ecs::Filter& enemyHealth = world.Filter<Enemies::Enemy>().Inc<Health::Health>().End();
    int hits = 0;
    // The crowd stays whole: no blast can empty an enemy's health, given back in full before
    // every frame, counting those the attack took some from.
    const auto keep = [&] {
        wave.Walk();
        Wave::Refill(world, targets);
        for (platform::ecs::Entity enemy : enemyHealth) {
            Health::Health& health = world.Get<Health::Health>(enemy);
            if (health.MaxValue < 1e6f) {
                health.MaxValue = 1e6f;
                health.SetCurrentValue(health.MaxValue);
            }
            if (!health.IsFull()) {
                ++hits;
                health.SetCurrentValue(health.MaxValue);
            }
        }
    };
    world.Add<Enemies::WaveRunningTag>(world.NewEntity());
    Wave::RequestEnemies(run, wave.player->GetTransform().Position());
    run.Run(
        240, [&](int) { keep(); }, false);  // served at once; the crowd closes in
    if (static_cast<int>(living.Count()) < Wave::kEnemies) {
        state.SkipWithError("fewer enemies than requested were spawned");
        return;
    }
    const Window baseline = run.Run(
        600, [&](int) { keep(); }, false);

    AreaAttacks area;
    hits = 0;
    const auto script = [&](int frame) {
        keep();
        area.Script(run, frame, wave.player->GetTransform().Position() + glm::vec3(0, 0, 2.5f));
    };
    Window window;
    for (auto _ : state) {
        window = run.Run(1200, script, false);
        double total = 0.0;
        for (double ns : window.frames) {
            total += ns;
        }
        state.SetIterationTime(total * 1e-9);
    }
    benchmark::DoNotOptimize(hits);
    if (area.attacks == 0 || hits == 0) {
        state.SkipWithError("no area attack hit an enemy");
        return;
    }
    window.Report(state);
    state.counters["baseline_p50_us"] = baseline.P50();
    state.counters["ratio_vs_baseline"] = window.P50() / baseline.P50();
    state.counters["area_attacks"] = area.attacks;
    state.counters["enemies_hit"] = hits;
}
BENCHMARK(BM_AreaAttackFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
