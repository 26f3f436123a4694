// Navigation benchmarks on a 60 x 60 m level with 40 obstacles, timed by hand around the work
// only (setup stays untimed). Each case has a baseline measured in the same run:
//   BM_MeshBuild       the whole mesh built from scratch; baseline: the same ground without
//                      obstacles. Reports build_ms, plain_ground_ms, ratio_vs_plain_ground.
//   BM_MeshTileUpdate  one obstacle switched off or on (what a gate or blocker does); baseline:
//                      the whole build. Reports update_ms, full_build_ms, ratio_vs_full_build.
//   BM_CrowdStep       100 agents chasing targets that move every frame, with avoidance: the
//                      navigation step (crowd update and positions written back to the objects);
//                      baseline: a plain loop moving 100 objects straight at their targets.
//                      Reports p50_us, p99_us, mean_us, plain_us, ratio_vs_plain (p50 / plain).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/app/runtime.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_obstacle.h"
#include "platform/navigation/navigation_surface.h"
#include "platform/navigation/navigation_world.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kAgents = 100;
constexpr int kTargets = 4;

template <class Work>
double ElapsedNs(Work&& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// The level: ground 60 x 60 centred on the origin, 40 obstacles (boxes and cylinders of 1.5 to
// 3 m) on an 8 x 5 grid with jitter, agents on the free lanes between them.
struct Level {
    std::unique_ptr<Runtime> runtime;
    Scene* scene = nullptr;
    std::vector<SceneObject*> obstacles;
    std::vector<NavigationAgent*> agents;

    Level() {
        RuntimeSettings settings;
        settings.assetsDir = BENCH_ASSETS_DIR;
        runtime = std::make_unique<Runtime>(settings);
        runtime->Scenes().LoadSceneNow(0);
        scene = runtime->Scenes().ActiveScene();

        SceneObject& ground = Add("Ground", {0, 0, 0});
        auto& surface = ground.AddComponent<NavigationSurface>();
        surface.source = NavigationSurfaceSource::Area;
        surface.size = {60, 60};

        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 8; ++column) {
                glm::vec3 at(-24.5f + 7.0f * column + (next() - 0.5f) * 2.0f, 1.0f,
                             -22.0f + 11.0f * row + (next() - 0.5f) * 3.0f);
                SceneObject& object = Add("Obstacle", at);
                object.GetTransform().SetLocalScale(
                    {1.5f + next() * 1.5f, 2.0f, 1.5f + next() * 1.5f});
                object.GetTransform().SetLocalEulerAngles({0, next() * 90.0f, 0});
                object.AddComponent<NavigationObstacle>().shape =
                    (row + column) % 2 == 0 ? NavigationObstacleShape::Box
                                            : NavigationObstacleShape::Cylinder;
                obstacles.push_back(&object);
            }
        }
    }

    SceneObject& Add(const std::string& name, glm::vec3 position) {
        SceneObject& object = scene->AddRoot(std::make_unique<SceneObject>(name));
        object.GetTransform().SetPosition(position);
        return object;
    }

    NavigationWorld& World() { return runtime->Navigation(); }

    void AddAgents() {
        for (int i = 0; i < kAgents; ++i) {
            // Lanes at z = -27.5 + 11 k run between the obstacle rows.
            glm::vec3 at(-27.0f + 0.9f * static_cast<float>(i % 60), 0.0f,
                         -27.5f + 11.0f * static_cast<float>(i / 60) * 3.0f);
            SceneObject& object = Add("Agent", at);
            object.SetActive(false);
            auto& agent = object.AddComponent<NavigationAgent>();
            agent.speed = 4.0f;
            agent.stoppingDistance = 1.5f;
            agent.radius = 0.4f;
            object.SetActive(true);
            agents.push_back(&agent);
        }
    }

    // Target k circles the level's middle; every agent chases one of them.
    static glm::vec3 Target(int k, float time) {
        const float angle = time * 0.3f + static_cast<float>(k) * 1.5708f;
        const float radius = 12.0f + 6.0f * static_cast<float>(k % 2);
        return {std::cos(angle) * radius, 0.0f, std::sin(angle) * radius};
    }

    // The game's part of a frame: every agent is sent after its moving target.
    void SetDestinations(float time) {
        for (size_t i = 0; i < agents.size(); ++i) {
            agents[i]->SetDestination(Target(static_cast<int>(i % kTargets), time));
        }
    }

    // A full build from scratch (new settings start the mesh over), timed.
    double FullBuildNs() {
        World().BeginFrame();
        World().SetSettings(World().Settings());
        return ElapsedNs([&] { World().UpdateMesh(); });
    }
};

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void BM_MeshBuild(benchmark::State& state) {
    Level level;
    double buildNs = 0.0;
    double plainNs = 0.0;
    for (auto _ : state) {
        double ns = level.FullBuildNs();
        buildNs += ns;
        state.SetIterationTime(ns * 1e-9);
        benchmark::DoNotOptimize(level.World().PolygonCount());
    }
    for (SceneObject* obstacle : level.obstacles) {
        obstacle->SetActive(false);
    }
    for (int64_t i = 0; i < state.iterations(); ++i) {
        plainNs += level.FullBuildNs();
        benchmark::DoNotOptimize(level.World().PolygonCount());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["build_ms"] = buildNs / runs * 1e-6;
    state.counters["plain_ground_ms"] = plainNs / runs * 1e-6;
    state.counters["ratio_vs_plain_ground"] = buildNs / plainNs;
    state.counters["tiles"] = level.World().TileCount();
}
BENCHMARK(BM_MeshBuild)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MeshTileUpdate(benchmark::State& state) {
    Level level;
    level.World().UpdateMesh();
    SceneObject* gate = level.obstacles[13];
    double updateNs = 0.0;
    double fullNs = 0.0;
    int tilesPerUpdate = 0;
    for (auto _ : state) {
        gate->SetActive(!gate->ActiveSelf());
        level.World().BeginFrame();
        double ns = ElapsedNs([&] { level.World().UpdateMesh(); });
        tilesPerUpdate = level.World().LastBuildTiles();
        updateNs += ns;
        state.SetIterationTime(ns * 1e-9);
        benchmark::DoNotOptimize(level.World().PolygonCount());
    }
    for (int64_t i = 0; i < state.iterations(); ++i) {
        fullNs += level.FullBuildNs();
        benchmark::DoNotOptimize(level.World().PolygonCount());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["update_ms"] = updateNs / runs * 1e-6;
    state.counters["full_build_ms"] = fullNs / runs * 1e-6;
    state.counters["ratio_vs_full_build"] = updateNs / fullNs;
    state.counters["tiles_per_update"] = tilesPerUpdate;
}
BENCHMARK(BM_MeshTileUpdate)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same chase without a mesh: each object steps straight at its target at the same speed.
double PlainChaseNs(std::vector<SceneObject*>& objects, float time) {
    return ElapsedNs([&] {
        for (size_t i = 0; i < objects.size(); ++i) {
            Transform& transform = objects[i]->GetTransform();
            glm::vec3 position = transform.Position();
            glm::vec3 toTarget = Level::Target(static_cast<int>(i % kTargets), time) - position;
            toTarget.y = 0.0f;
            float distance = glm::length(toTarget);
            if (distance > 1.5f) {
                transform.SetPosition(position +
                                      toTarget / distance * std::min(4.0f * kDt, distance));
            }
        }
    });
}

void BM_CrowdStep(benchmark::State& state) {
    Level level;
    level.AddAgents();
    float time = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {  // the crowd gathers behind its targets
        level.World().BeginFrame();
        level.SetDestinations(time);
        level.World().Step(kDt);
        time += kDt;
    }
    std::vector<double> frames;
    std::vector<SceneObject*> plainObjects;
    for (int i = 0; i < kAgents; ++i) {
        plainObjects.push_back(&level.Add("Plain", level.agents[i]->GetTransform().Position()));
    }
    double plainNs = 0.0;
    for (auto _ : state) {
        level.World().BeginFrame();
        level.SetDestinations(time);
        double ns = ElapsedNs([&] { level.World().Step(kDt); });
        frames.push_back(ns);
        state.SetIterationTime(ns * 1e-9);
        plainNs += PlainChaseNs(plainObjects, time);
        time += kDt;
    }
    float sum = 0.0f;
    int onMesh = 0;
    for (NavigationAgent* agent : level.agents) {
        sum += agent->GetTransform().Position().x + agent->RemainingDistance();
        onMesh += agent->IsOnMesh() ? 1 : 0;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(plainObjects.front()->GetTransform().Position());
    double mean = 0.0;
    for (double ns : frames) {
        mean += ns;
    }
    mean /= static_cast<double>(frames.size());
    const double plain = plainNs / static_cast<double>(frames.size());
    state.counters["p50_us"] = Percentile(frames, 0.50) * 1e-3;
    state.counters["p99_us"] = Percentile(frames, 0.99) * 1e-3;
    state.counters["mean_us"] = mean * 1e-3;
    state.counters["plain_us"] = plain * 1e-3;
    state.counters["ratio_vs_plain"] = Percentile(frames, 0.50) / plain;
    state.counters["agents_on_mesh"] = onMesh;
}
BENCHMARK(BM_CrowdStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
