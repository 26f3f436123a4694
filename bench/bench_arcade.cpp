// The arcade mechanic's group on a busy economy: 20 holders with piles, 2,000 units resting in
// their cells and 2,000 more in flight between holders. Reports the group's time per frame
// (the engine's frame is excluded) and, in an offscreen window, the draw calls of the units.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "arcade_mechanic/arcade_types.h"
#include "arcade_mechanic/composition/arcade_idle_mechanic_provider.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/pile_storage_visualization.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/resources/resource_storage.h"
#include "core/core_types.h"
#include "core/ecs_host/time_service.h"
#include "core/view_binding/view_element.h"
#include "platform/app/platform_types.h"
#include "platform/app/runtime.h"
#include "platform/core/math.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_components.h"
#include "platform/window/window.h"
#include "shared/currency/wallet.h"
#include "shared/shared_types.h"

namespace {

using namespace Modules::ArcadeIdleMechanic;
using platform::ecs::Entity;

constexpr int kHolders = 20;
constexpr int kRestingPerHolder = 100;
constexpr int kFlying = 2000;

// A scratch assets folder with the game's own unit templates and a resources config whose
// flights last long enough to stay in the air for the whole measurement.
std::filesystem::path WriteAssets() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("bench_arcade_" + std::to_string(getpid()));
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
    return root;
}

struct Economy {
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

    void Build() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::RegisterPlatformTypes();
        Modules::Core::RegisterCoreTypes();
        Modules::Shared::RegisterSharedTypes();
        RegisterArcadeTypes();
        platform::RuntimeSettings settings;
        settings.assetsDir = WriteAssets();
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
        for (int i = 0; i < kHolders; ++i) {
            holders.push_back(MakeHolder(i));
        }
        // Resting stock lands at once; the flying units leave from one holder for the next.
        for (int i = 0; i < kHolders; ++i) {
            platform::Ref<platform::SceneObject> at(&InventoryOf(world, holders[i])->GetObject());
            for (int k = 0; k < kRestingPerHolder; ++k) {
                RequestSpawn(world, k % 2, at, platform::ecs::NullEntity, holders[i], true);
            }
        }
        Step();
        for (int k = 0; k < kFlying; ++k) {
            const int from = k % kHolders;
            platform::Ref<platform::SceneObject> at(
                &InventoryOf(world, holders[from])->GetObject());
            RequestSpawn(world, k % 2, at, platform::ecs::NullEntity,
                         holders[(from + 1) % kHolders], false);
        }
        Step();
    }
    void Step() {
        runtime->Frame(1.0f / 60.0f);
        time.DeltaTime = 1.0f / 60.0f;
        root->Run();
    }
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

Economy& GetEconomy() {
    static Economy* economy = [] {
        auto* e = new Economy();  // lives for the process: the window and GL context go with it
        e->Build();
        return e;
    }();
    return *economy;
}

void BM_ArcadeGroupFrame(benchmark::State& state) {
    Economy& economy = GetEconomy();
    for (auto _ : state) {
        state.PauseTiming();
        economy.runtime->Frame(1.0f / 60.0f);
        economy.time.DeltaTime = 1.0f / 60.0f;
        state.ResumeTiming();
        economy.root->Run();
    }
    state.counters["flying"] = static_cast<double>(economy.Count(true));
    state.counters["resting"] = static_cast<double>(economy.Count(false));
}
BENCHMARK(BM_ArcadeGroupFrame)->Unit(benchmark::kMicrosecond);

void BM_ArcadeUnitsDraw(benchmark::State& state) {
    Economy& economy = GetEconomy();
    if (!economy.window) {
        std::string error;
        economy.window = platform::Window::Open(platform::WindowSettings{}, error);
        if (!economy.window) {
            state.SkipWithError(error.c_str());
            return;
        }
        economy.renderer = std::make_unique<platform::GLRenderer>(
            &platform::Window::GetProcAddress, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        platform::SceneObject& camera = economy.runtime->Scenes().ActiveScene()->AddRoot(
            std::make_unique<platform::SceneObject>("camera"));
        camera.GetTransform().SetPosition({0, 22, -20});
        camera.GetTransform().SetRotation(platform::QuatFromEuler({45, 0, 0}));
        camera.AddComponent<platform::Camera>();
        economy.runtime->Scenes()
            .ActiveScene()
            ->AddRoot(std::make_unique<platform::SceneObject>("sun"))
            .AddComponent<platform::DirectionalLight>();
        economy.Step();
    }
    const glm::ivec2 size = economy.window->DrawableSize();
    for (auto _ : state) {
        economy.renderer->Render(size);
        economy.window->Present();
    }
    state.counters["draw_calls"] = economy.renderer->LastFrame().drawCalls;
    state.counters["mesh_instances"] = economy.renderer->LastFrame().meshInstances;
}
BENCHMARK(BM_ArcadeUnitsDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
