// A headless frame of the first level with the player standing on a pad and 50 zones present
// (the level's own and copies of its supply shelf far away): the time of the game layer's group
// and the arcade mechanic's group together, taken from the groups themselves.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/runner.h"
#include "core/container/container_host.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/level_loading/level_components.h"
#include "core/view_binding/scene_view.h"
#include "core/view_binding/view_element.h"
#include "platform/app/runtime.h"
#include "platform/assets/object_template.h"

namespace {

struct Level {
    std::filesystem::path data;
    std::unique_ptr<platform::Runtime> runtime;
    Modules::Core::EcsStartup* host = nullptr;
    platform::ecs::Systems* game = nullptr;
    platform::ecs::Systems* arcade = nullptr;

    void Frame() { runtime->Frame(1.0f / 60.0f); }

    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* scene = runtime->Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }

    void Build() {
        data = std::filesystem::temp_directory_path() / ("bench_level_" + std::to_string(getpid()));
        std::filesystem::create_directories(data);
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
        host = Find("Ecs")->GetComponent<Modules::Core::EcsStartup>();
        // Tap to start the round: zones work during gameplay.
        runtime->GetInput().Queue({platform::PointerEvent::Type::Down, {270, 480}});
        Frame();
        runtime->GetInput().Queue({platform::PointerEvent::Type::Up, {270, 480}});
        for (int i = 0; i < 10; ++i) {
            Frame();
        }
        AddShelves(50 - CountZones());
        // The player stands on the supply shelf's pad.
        platform::SceneObject* player = Find("Level 1/Player");
        player->GetTransform().SetPosition(Find("Level 1/Supply Shelf")->GetTransform().Position());
        for (int i = 0; i < 120; ++i) {
            Frame();
        }
        game = host->UpdateSystems()->FindGroup("MVGame");
        arcade = host->UpdateSystems()->FindGroup("ArcadeIdleMechanicSystems");
    }
    int CountZones() {
        platform::ecs::World& world = *host->GetWorld();
        int zones = 0;
        for (platform::ecs::Entity entity : world.AliveEntities()) {
            for (const platform::ecs::IPool* pool : world.Pools()) {
                if (pool->Has(entity) &&
                    pool->Name().find("::InteractiveZone") != std::string::npos) {
                    ++zones;
                }
            }
        }
        return zones;
    }
    // Copies of the level's supply shelf, bound as level entities, in a row far from the camp.
    void AddShelves(int count) {
        const auto level = runtime->GetAssets().LoadTemplate("levels/level_1");
        const platform::SceneObject* shelf = level->Prototype().Find("Supply Shelf");
        platform::SceneObject* root = Find("Level 1");
        platform::ecs::World& world = *host->GetWorld();
        for (int i = 0; i < count; ++i) {
            platform::SceneObject& copy = runtime->Scenes().Instantiate(*shelf, root);
            copy.GetTransform().SetPosition({100.0f + 4.0f * static_cast<float>(i % 10), 0.0f,
                                             4.0f * static_cast<float>(i / 10)});
            for (auto* element : copy.GetComponentsInChildren<Modules::Core::ViewElement>()) {
                const platform::ecs::Entity entity = world.NewEntity();
                world.Add<Modules::Core::LevelEntityTag>(entity);
                element->Spawn(entity, world);
            }
        }
    }
};

Level& GetLevel() {
    static Level* level = [] {
        auto* built = new Level();  // kept for the process
        built->Build();
        return built;
    }();
    return *level;
}

void BM_LevelGroupsFrame(benchmark::State& state) {
    Level& level = GetLevel();
    if (level.game == nullptr || level.arcade == nullptr) {
        state.SkipWithError("the game's groups were not found");
        return;
    }
    for (auto _ : state) {
        level.Frame();
        state.SetIterationTime(level.game->LastRunSeconds() + level.arcade->LastRunSeconds());
    }
    state.counters["zones"] = level.CountZones();
}
BENCHMARK(BM_LevelGroupsFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
