// The arcade mechanic on a busy economy: 20 holders with piles, units resting in their cells and
// more in flight between holders, from 1,000 + 1,000 to 16,000 + 16,000 (the arguments:
// flying, resting). The group runs inside the engine's frame, as the game's ECS host runs it
// in Update; each iteration is one whole frame (`Runtime::Frame`: lifecycle, transforms,
// physics, the group). Reports per frame:
//   frame_p50_us, frame_p99_us, frame_max_us  the whole frame
//   group_us                                   the group's share (mean)
//   frame_vs_group                             the whole frame against the group alone
//   ns_per_unit                                the median frame over all units, to see growth
// and, in an offscreen window, whole frames with the units drawn (each finished on the GPU),
// against the engine's frame alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "arcade_mechanic/arcade_types.h"
#include "arcade_mechanic/composition/arcade_idle_mechanic_provider.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/pile_storage_visualization.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/resources/resource_storage.h"
#include "core/core_types.h"
#include "core/ecs_host/time_service.h"
#include "core/view_binding/view_element.h"
#include "frame_times.h"
#include "gpu_finish.h"
#include "platform/app/platform_types.h"
#include "platform/app/runtime.h"
#include "platform/app/time.h"
#include "platform/core/math.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene_component.h"
#include "platform/window/window.h"
#include "scratch_dir.h"
#include "shared/currency/wallet.h"
#include "shared/shared_types.h"

namespace {

using namespace Modules::ArcadeIdleMechanic;
using platform::ecs::Entity;

constexpr int kHolders = 20;
constexpr float kDt = 1.0f / 60.0f;

// A scratch assets folder with the game's own unit templates and a resources config whose
// flights last long enough to stay in the air for the whole measurement.
void WriteAssets(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates/resources");
    std::ofstream(root / "scenes/build.json") << R"({"scenes": ["empty"]})";
    std::ofstream(root / "scenes/empty.json") << R"({"objects": []})";
    for (const char* unit : {"money_unit", "supply_unit"}) {
        fs::copy_file(
            fs::path(GAME_ASSETS_DIR) / "templates/resources" / (std::string(unit) + ".json"),
            root / "templates/resources" / (std::string(unit) + ".json"),
            fs::copy_options::overwrite_existing);
    }
    std::ofstream(root / "resources.json") << R"({"type": "ResourcesConfig",
        "resourceParameters": [
          {"resourceTypeId": "Money", "resourceName": "Money", "resourceAmountInOneUnit": 5, "isMoney": true,
           "spawnedResourceTemplate": "templates/resources/money_unit"},
          {"resourceTypeId": "Supplies", "resourceName": "Supplies", "resourceAmountInOneUnit": 1,
           "spawnedResourceTemplate": "templates/resources/supply_unit"}],
        "resourceFlightTime": 100000, "resourceFlightParabolaHeight": 1.5, "isResourceSaveLoadEnabled": false})";
}

// Runs the group in Update, as the game's ECS host does.
class GroupRunner final : public platform::SceneComponent {
public:
    platform::ecs::Systems* group = nullptr;
    Modules::Core::TimeService* time = nullptr;

    void Update() override {
        time->DeltaTime = platform::Time::DeltaTime();
        group->Run();
    }
};

struct Economy {
    bench::ScratchDir scratch{"bench_arcade_"};
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::GLRenderer> renderer;
    platform::ecs::World world{"bench"};
    Modules::Core::TimeService time;
    std::unique_ptr<Modules::Shared::WalletsFacade> wallets;
    ArcadeIdleMechanicProvider provider;
    std::unique_ptr<platform::ecs::Systems> root;
    std::shared_ptr<ResourcesConfig> config;
    std::vector<Entity> holders;

    Economy(int flying, int resting) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::RegisterPlatformTypes();
        Modules::Core::RegisterCoreTypes();
        Modules::Shared::RegisterSharedTypes();
        RegisterArcadeTypes();
        WriteAssets(scratch.Path());
        platform::RuntimeSettings settings;
        settings.assetsDir = scratch.Path();
        runtime = std::make_unique<platform::Runtime>(settings);
        runtime->Scenes().LoadSceneNow(0);
        config = runtime->GetAssets().LoadConfig<ResourcesConfig>("resources");
        wallets = std::make_unique<Modules::Shared::WalletsFacade>(3, &world);
        provider.resourcesConfig.asset = config;
        root = std::make_unique<platform::ecs::Systems>(world, "root");
        auto endFrame = std::make_unique<platform::ecs::Systems>(world, "endFrame");
        root->Add(provider.GetSystems(world, *endFrame, *root));
        root->Add(std::move(endFrame));
        root->Inject(time).Inject(*wallets);
        root->Init();
        auto& runner = runtime->Scenes()
                           .ActiveScene()
                           ->AddRoot(std::make_unique<platform::SceneObject>("ecs"))
                           .AddComponent<GroupRunner>();
        runner.group = root.get();
        runner.time = &time;
        for (int i = 0; i < kHolders; ++i) {
            holders.push_back(MakeHolder(i));
        }
        // Resting stock lands at once; the flying units leave from one holder for the next.
        for (int k = 0; k < resting; ++k) {
            const int at = k % kHolders;
            RequestSpawn(world, k % 2, ObjectOf(at), platform::ecs::NullEntity, holders[at], true);
        }
        Frame();
        for (int k = 0; k < flying; ++k) {
            const int from = k % kHolders;
            RequestSpawn(world, k % 2, ObjectOf(from), platform::ecs::NullEntity,
                         holders[(from + 1) % kHolders], false);
        }
        Frame();
    }
    ~Economy() {
        root->Destroy();
        root.reset();
        world.Clear();
        renderer.reset();
        window.reset();
        runtime.reset();
    }

    platform::Ref<platform::SceneObject> ObjectOf(int holder) {
        return platform::Ref<platform::SceneObject>(
            &InventoryOf(world, holders[holder])->GetObject());
    }

    Entity MakeHolder(int index) {
        platform::Scene& scene = *runtime->Scenes().ActiveScene();
        platform::SceneObject& object = scene.AddRoot(
            std::make_unique<platform::SceneObject>("holder" + std::to_string(index)));
        object.GetTransform().SetPosition(
            {(index % 5) * 4.0f - 8.0f, 0.0f, (index / 5) * 4.0f - 6.0f});
        auto& inventory = object.AddComponent<InventoryComponent>();
        inventory.fixedInventoryId = "holder" + std::to_string(index);
        inventory.resourceTypeIdsOfWhatInventoryCanStore = {ResourceType::Money,
                                                            ResourceType::Supplies};
        inventory.resourcesConfig.asset = config;
        auto& stack = object.AddComponent<StackResourceStorage>();
        auto& pile = object.AddComponent<PileResourceStorageVisualizationComponent>();
        pile.itemsOnPileYOffset = 0.36f;
        for (int i = 0; i < 4; ++i) {
            platform::SceneObject& base =
                object.AddChild(std::make_unique<platform::SceneObject>("pile"));
            base.GetTransform().SetLocalPosition(
                {(i % 2) * 0.6f - 0.3f, 0.0f, (i / 2) * 0.6f - 0.3f});
            pile.piles.push_back(platform::Ref<platform::SceneObject>(&base));
        }
        auto& element = object.AddComponent<Modules::Core::ViewElement>();
        element._components = {platform::Ref<Modules::Core::ViewComponent>(&inventory),
                               platform::Ref<Modules::Core::ViewComponent>(&stack),
                               platform::Ref<Modules::Core::ViewComponent>(&pile)};
        const Entity entity = world.NewEntity();
        element.Spawn(entity, world);
        return entity;
    }

    void Frame() { runtime->Frame(kDt); }

    size_t Count(bool flying) {
        size_t count = 0;
        for (Entity entity : world.AliveEntities()) {
            if (world.Has<ResourceUnit>(entity) &&
                world.Has<FlyingToDestination>(entity) == flying) {
                ++count;
            }
        }
        return count;
    }
};

// One whole frame per iteration, timed by hand around `Runtime::Frame`.
void BM_ArcadeFrame(benchmark::State& state) {
    const int flying = static_cast<int>(state.range(0));
    const int resting = static_cast<int>(state.range(1));
    auto economy = std::make_unique<Economy>(flying, resting);
    bench::FrameTimes frames;
    double groupSeconds = 0.0;
    for (auto _ : state) {
        const double us = frames.Time([&] { economy->Frame(); });
        state.SetIterationTime(us * 1e-6);
        groupSeconds += economy->root->LastRunSeconds();
    }
    const double units = static_cast<double>(flying + resting);
    const double count = static_cast<double>(frames.Count());
    frames.Report(state);
    state.counters["group_us"] = groupSeconds * 1e6 / count;
    state.counters["frame_vs_group"] = frames.TotalSeconds() / groupSeconds;
    state.counters["ns_per_unit"] = frames.Median() * 1e3 / units;
    // Every unit is still there and where it was sent: nothing landed or was lost meanwhile.
    state.counters["flying"] = static_cast<double>(economy->Count(true));
    state.counters["resting"] = static_cast<double>(economy->Count(false));
}
BENCHMARK(BM_ArcadeFrame)
    ->Args({1000, 1000})
    ->Args({2000, 2000})
    ->Args({4000, 4000})
    ->Args({8000, 8000})
    ->Args({16000, 16000})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Whole frames of 2,000 flying and 2,000 resting units drawn in an offscreen window: the
// engine's frame, the drawing, and the GPU's work finished before the clock stops. The economy
// lives for the process, as the window and GL context go with it.
void BM_ArcadeUnitsDraw(benchmark::State& state) {
    static Economy* economy = new Economy(2000, 2000);
    if (!economy->window) {
        std::string error;
        economy->window = platform::Window::Open(platform::WindowSettings{}, error);
        if (!economy->window) {
            state.SkipWithError(error.c_str());
            return;
        }
        economy->renderer = std::make_unique<platform::GLRenderer>(
            &platform::Window::GetProcAddress, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        platform::SceneObject& camera = economy->runtime->Scenes().ActiveScene()->AddRoot(
            std::make_unique<platform::SceneObject>("camera"));
        camera.GetTransform().SetPosition({0, 22, -20});
        camera.GetTransform().SetRotation(platform::QuatFromEuler({45, 0, 0}));
        camera.AddComponent<platform::Camera>();
        economy->runtime->Scenes()
            .ActiveScene()
            ->AddRoot(std::make_unique<platform::SceneObject>("sun"))
            .AddComponent<platform::DirectionalLight>();
        economy->Frame();
    }
    const glm::ivec2 size = economy->window->DrawableSize();
    bench::FrameTimes frames;
    bench::FrameTimes engine;
    bench::FinishGpuWork();
    for (auto _ : state) {
        const double us = frames.Time([&] {
            engine.Time([&] { economy->Frame(); });
            economy->renderer->Render(size);
            economy->window->Present();
            bench::FinishGpuWork();
        });
        state.SetIterationTime(us * 1e-6);
    }
    frames.Report(state);
    state.counters["engine_us"] = engine.Median();
    state.counters["frame_vs_engine"] = frames.Median() / engine.Median();
    state.counters["draw_calls"] = economy->renderer->LastFrame().drawCalls;
    state.counters["mesh_instances"] = economy->renderer->LastFrame().meshInstances;
}
BENCHMARK(BM_ArcadeUnitsDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
