#pragma once

#include <string>

#include "core/ecs_host/time_service.h"
#include "core/level_loading/level_loading_view.h"
#include "core/level_loading/levels_collection.h"
#include "platform/ecs/systems.h"
#include "platform/scene/scene.h"

namespace Modules::Core {

inline constexpr const char* kLevelSpawnerLabel = "<color=darkblue>LevelSpawner:</color> ";
inline constexpr const char* kLevelLoadingHelp = "Help: docs/help/level-loading.md";

// Loads levels as object templates: starts a load per request, spawns the level once the load
// is done and at least 0.3 s have passed, and marks the previous level for cleaning. A new
// request supersedes a load still pending, so one level at most is ever spawned. A load that
// fails is reported once, shown on the loading view, and replaced by a load of the level that
// was on screen (or the first level); if that fails too, the failure stays on the view.
class AssetLevelSpawner final : public platform::ecs::IRunSystem {
public:
    AssetLevelSpawner(LevelsCollection* levels, platform::Ref<LevelLoadingView> loadingView)
        : _levels(levels),
          _loadingView(std::move(loadingView)),
          _loadingViewPresents(_loadingView) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    static constexpr float kMinimumLoadTime = 0.3f;

private:
    void Advance(platform::ecs::Entity load);
    void SpawnLevel(platform::ecs::Entity load);
    void StartLoad();
    void StartLoadOf(const std::string& address);
    void Fail(platform::ecs::Entity load);

    platform::ecs::World* _world = nullptr;
    TimeService* _time = nullptr;
    platform::ecs::Filter* _signals = nullptr;
    platform::ecs::Filter* _pending = nullptr;
    platform::ecs::Filter* _spawned = nullptr;
    platform::ecs::Filter* _levelEntities = nullptr;
    LevelsCollection* _levels;
    platform::Ref<LevelLoadingView> _loadingView;
    bool _loadingViewPresents;
    std::string _lastSpawnedAddress;  // the level on screen, the fallback for a failed load
};

// Loads levels as additive scenes: removes the old level 0.2 s after a request, unloads its
// scene, loads the new one and binds its elements.
class AdditiveSceneLoadSpawner final : public platform::ecs::IRunSystem {
public:
    AdditiveSceneLoadSpawner(AdditiveSceneModeSpawnConfig* config,
                             platform::Ref<LevelLoadingView> loadingView);

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    static constexpr float kClearDelay = 0.2f;

private:
    void Advance(platform::ecs::Entity operation);
    void BindLoadedScene();
    void Progress(float value);

    platform::ecs::World* _world = nullptr;
    TimeService* _time = nullptr;
    platform::ecs::Filter* _signals = nullptr;
    platform::ecs::Filter* _operations = nullptr;
    platform::ecs::Filter* _levelEntities = nullptr;
    AdditiveSceneModeSpawnConfig* _config;
    platform::Ref<LevelLoadingView> _loadingView;
    bool _loadingViewPresents;
    SceneSwitchMode _sceneSwitchMode;
    std::string lastLoadedScene;
    platform::Scene* initialScene = nullptr;
};

// Once the next level has spawned: removes the marked level entities (and their scene
// objects), releases the marked loads and the templates nobody uses any more.
class SpawnedLevelCleanupSystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _spawnedSignal = nullptr;
    platform::ecs::Filter* _cleanEntities = nullptr;
    platform::ecs::Filter* _cleanLoads = nullptr;
};

}  // namespace Modules::Core
