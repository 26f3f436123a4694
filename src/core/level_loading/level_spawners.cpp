/*
 * Carries out level requests in two ways and binds what was loaded to the ECS world.
 * AssetLevelSpawner loads a template asynchronously, keeps the old level until the new one is
 * instantiated, and falls back to another level on failure; AdditiveSceneLoadSpawner deletes the
 * old level first, then swaps scenes over several runs. Both advance running loads before taking
 * new requests, share BindLevelElements, and raise LevelSpawnedSignal. SpawnedLevelCleanupSystem
 * answers that signal by deleting what was marked with CleanEntityTag, so it has to run before the
 * signal is removed.
 */
#include "core/level_loading/level_spawners.h"

#include <algorithm>

#include "core/level_loading/level_components.h"
#include "core/level_loading/progression_info.h"
#include "core/view_binding/scene_view.h"
#include "core/view_binding/view_element.h"
#include "platform/app/runtime.h"
#include "platform/core/message_text.h"
#include "platform/log/log.h"

namespace Modules::Core {
namespace {

// The newest scene that is not the persistent one.
platform::Scene* LastLoadedScene() {
    // Walking backwards finds the newest scene as long as LoadedScenes lists them in load order.
    // The result is null when just the persistent scene is loaded.
    std::vector<platform::Scene*> scenes = platform::Runtime::Current().Scenes().LoadedScenes();
    platform::Scene& persistent = platform::Runtime::Current().Scenes().Persistent();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        if (*it != &persistent) {
            return *it;
        }
    }
    return nullptr;
}

// Binds every element under `root` into the level: those on active objects now, those on
// inactive objects once they become active. Each entity is marked as the level's.
void BindLevelElements(platform::SceneObject& root, platform::ecs::World& world) {
    const std::vector<ViewElement*> elements = root.GetComponentsInChildren<ViewElement>(true);
    // One entity per element, most of them bound now: room for all of them at once.
    world.Reserve(world.EntityCount() + elements.size());
    auto& tags = world.GetPool<LevelEntityTag>();
    tags.Reserve(tags.Count() + elements.size());
    std::vector<ViewElement*> waiting;
    for (ViewElement* element : elements) {
        if (!element->GetObject().ActiveInHierarchy()) {
            waiting.push_back(element);
            continue;
        }
        const platform::ecs::Entity entity = world.NewEntity();
        // Tagged before Spawn, so code that Spawn runs already finds the entity marked as the
        // level's.
        world.GetOrAdd<LevelEntityTag>(entity);
        element->Spawn(entity, world);
    }
    // After the active ones, so that what a waiting element guards is bound already.
    for (ViewElement* element : waiting) {
        // The callback may run long after this function returns and holds the world by reference,
        // so the world has to outlive the wait.
        element->BindWhenActive(world, [&world](platform::ecs::Entity entity) {
            world.GetOrAdd<LevelEntityTag>(entity);
        });
    }
}

}  // namespace

// ---- template levels ------------------------------------------------------------------------

void AssetLevelSpawner::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _time = &resolver.Inject<TimeService>();
    _signals = &resolver.Filter<SpawnLevelSignal>().End();
    // A load that has spawned or failed drops out of this filter and is not advanced again.
    _pending =
        &resolver.Filter<LevelAssetLoad>().Exc<AssetSpawnedTag>().Exc<AssetLoadFailedTag>().End();
    _spawned = &resolver.Filter<LevelAssetLoad>().Inc<AssetSpawnedTag>().End();
    _levelEntities = &resolver.Filter<LevelEntityTag>().End();
}

void AssetLevelSpawner::Run() {
    for (platform::ecs::Entity load : *_pending) {
        Advance(load);
    }
    if (!_signals->Empty()) {
        StartLoad();
    }
}

void AssetLevelSpawner::Advance(platform::ecs::Entity load) {
    LevelAssetLoad& state = _world->Get<LevelAssetLoad>(load);
    const platform::AssetLoad& handle = *state.Handle;
    const float elapsed = _time->Time - state.StartTime;
    // Checked before the time and lock conditions, so a failure is reported without waiting for
    // them and SpawnLevel does not see a failed handle.
    if (handle.Status() == platform::LoadStatus::Failed) {
        Fail(load);
        return;
    }
    if (handle.IsDone() && elapsed > kMinimumLoadTime && !LevelSpawnerControl::IsLoadLocked()) {
        SpawnLevel(load);
        return;
    }
    if (LevelLoadingView* view = _loadingView.Get()) {
        // The bar follows the slower of loading and waiting: at 80% loaded with half the minimum
        // time gone it shows 0.5. Once loading is done, time alone moves it.
        float byTime = elapsed / kMinimumLoadTime;
        view->RecordProgress(handle.IsDone() ? byTime : std::min(handle.PercentComplete(), byTime));
    }
}

void AssetLevelSpawner::SpawnLevel(platform::ecs::Entity load) {
    platform::Runtime& runtime = platform::Runtime::Current();
    const platform::ObjectTemplate& level = *_world->Get<LevelAssetLoad>(load).Handle->Result();
    platform::SceneObject& clone = runtime.Scenes().Instantiate(level);

    platform::ecs::Entity levelEntity = _world->NewEntity();
    SceneView& view = _world->Add<SceneView>(levelEntity);
    view.SceneObject = platform::Ref<platform::SceneObject>(&clone);
    view.Transform = &clone.GetTransform();
    _world->Add<LevelEntityTag>(levelEntity);
    BindLevelElements(clone, *_world);
    // The tag moves the load from _pending to _spawned. The signal sits on the same entity, but
    // its removal leaves the load and its handle in place, so the template stays referenced until
    // cleanup.
    _world->Add<AssetSpawnedTag>(load);
    _world->Add<LevelSpawnedSignal>(load);
    _lastSpawnedAddress = _world->Get<LevelAssetLoad>(load).TargetAddres;
    if (LevelLoadingView* loadingView = _loadingView.Get()) {
        loadingView->Hide();
    }
}

void AssetLevelSpawner::Fail(platform::ecs::Entity load) {
    const LevelAssetLoad& state = _world->Get<LevelAssetLoad>(load);
    const std::string failed = state.TargetAddres;
    // The reason's names are cut already; the whole stays within a few of them.
    const std::string reason =
        platform::ShortForMessage(state.Handle->Error(), 4 * platform::kMessageNameLimit);
    platform::Log::Error(std::string(kLevelSpawnerLabel) + "level asset load failed: <color=red>" +
                         platform::ShortForMessage(failed) + "</color> (" + reason + ")\n" +
                         kLevelLoadingHelp);
    // The first tag keeps the failed load out of _pending, and the second has it deleted by the
    // cleanup after the next spawn.
    _world->Add<AssetLoadFailedTag>(load);
    _world->GetOrAdd<CleanEntityTag>(load);
    const std::string fallback = !_lastSpawnedAddress.empty() ? _lastSpawnedAddress
                                 : _levels->Levels.empty()    ? std::string()
                                                              : _levels->Levels.front();
    // This bounds the retries. If "B" fails and "A" was spawned last, "A" is loaded; if "A" then
    // fails too, the fallback equals the failed address and the failure is shown instead of
    // loading it again.
    if (fallback.empty() || fallback == failed) {
        if (LevelLoadingView* view = _loadingView.Get()) {
            view->ShowFailure("The level could not be loaded.");
        }
        return;
    }
    platform::Log::Warning(std::string(kLevelSpawnerLabel) + "loading " + fallback +
                           " in its place");
    StartLoadOf(fallback);
}

void AssetLevelSpawner::StartLoad() {
    int id = 0;
    for (platform::ecs::Entity signal : *_signals) {
        id = _world->Get<SpawnLevelSignal>(signal).LevelID;  // the last one wins
    }
    StartLoadOf(_levels->Get(id));
}

void AssetLevelSpawner::StartLoadOf(const std::string& address) {
    // Loads of the level now on screen keep their handles until cleanup, because that level stays
    // in use while the new one loads.
    for (platform::ecs::Entity spawned : *_spawned) {
        _world->GetOrAdd<CleanEntityTag>(spawned);
    }
    // A load still pending is superseded: only the newest request is ever spawned.
    for (platform::ecs::Entity pending : _pending->Snapshot()) {
        _world->Get<LevelAssetLoad>(pending).Handle.reset();
        _world->DelEntity(pending);
    }
    platform::ecs::Entity load = _world->NewEntity();
    LevelAssetLoad& state = _world->Add<LevelAssetLoad>(load);
    state.Handle = platform::Runtime::Current().GetAssets().LoadTemplateAsync(address);
    state.TargetAddres = address;
    state.StartTime = _time->Time;
    // Marking at request time separates old from new: entities of the coming level are created
    // later and so lack the tag when cleanup runs.
    for (platform::ecs::Entity entity : *_levelEntities) {
        _world->GetOrAdd<CleanEntityTag>(entity);
    }
    if (LevelLoadingView* view = _loadingView.Get()) {
        view->Show();
    }
}

// ---- scene levels ---------------------------------------------------------------------------

AdditiveSceneLoadSpawner::AdditiveSceneLoadSpawner(AdditiveSceneModeSpawnConfig* config,
                                                   platform::Ref<LevelLoadingView> loadingView)
    : _config(config),
      _loadingView(std::move(loadingView)),
      _loadingViewPresents(_loadingView),
      _sceneSwitchMode(config->SwitchMode),
      initialScene(platform::Runtime::Current().Scenes().ActiveScene()) {}

void AdditiveSceneLoadSpawner::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _time = &resolver.Inject<TimeService>();
    _signals = &resolver.Filter<SpawnLevelSignal>().End();
    _operations = &resolver.Filter<AdditiveSceneLoadOperation>().End();
    _levelEntities = &resolver.Filter<LevelEntityTag>().End();
}

void AdditiveSceneLoadSpawner::Run() {
    for (platform::ecs::Entity operation : *_operations) {
        Advance(operation);
    }
    for (platform::ecs::Entity signal : *_signals) {
        platform::ecs::Entity operation = _world->NewEntity();
        AdditiveSceneLoadOperation& state = _world->Add<AdditiveSceneLoadOperation>(operation);
        state.TargetSceneName =
            _config->GetWithShuffle(_world->Get<SpawnLevelSignal>(signal).LevelID);
        state.StartTime = _time->Time;
        if (LevelLoadingView* view = _loadingView.Get()) {
            view->Show();
        }
    }
}

void AdditiveSceneLoadSpawner::Progress(float value) {
    if (LevelLoadingView* view = _loadingView.Get()) {
        view->RecordProgress(value);
    }
}

// Moves one operation a step further per run: wait out the delay, delete the old level, unload its
// scene, load the target, then bind it. The steps return early, so an unload or load started in
// one run is first polled in the next.
void AdditiveSceneLoadSpawner::Advance(platform::ecs::Entity operation) {
    platform::SceneManager& scenes = platform::Runtime::Current().Scenes();
    AdditiveSceneLoadOperation& state = _world->Get<AdditiveSceneLoadOperation>(operation);
    const float elapsed = _time->Time - state.StartTime;
    if (!state.EntitiesCleared) {
        if (elapsed <= kClearDelay) {
            Progress(std::min(elapsed, kClearDelay));
            return;
        }
        // Level entities are deleted here directly, without CleanEntityTag, and before the unload
        // is requested, so they do not outlive the scene objects they were bound to.
        for (platform::ecs::Entity entity : _levelEntities->Snapshot()) {
            _world->DelEntity(entity);
        }
        state.EntitiesCleared = true;
        if (!lastLoadedScene.empty()) {
            state.CurrentOp = scenes.UnloadSceneAsync(lastLoadedScene);
        } else {
            state.IsPrevSceneUnloaded = true;
            state.CurrentOp = scenes.LoadSceneAdditiveAsync(state.TargetSceneName);
        }
        if (_sceneSwitchMode == SceneSwitchMode::SetLevelSceneAsActive && initialScene != nullptr) {
            scenes.SetActiveScene(*initialScene);
        }
        return;
    }
    if (!state.IsPrevSceneUnloaded) {
        if (state.CurrentOp->IsDone()) {
            state.IsPrevSceneUnloaded = true;
            state.CurrentOp = scenes.LoadSceneAdditiveAsync(state.TargetSceneName);
        } else {
            // Unloading fills the bar from 0.2 to 0.5: half done gives 0.2 + 0.3 * 0.5 = 0.35.
            Progress(0.2f + 0.3f * state.CurrentOp->Progress());
        }
        return;
    }
    if (state.CurrentOp->IsDone() && !LevelSpawnerControl::IsLoadLocked()) {
        if (state.CurrentOp->Failed()) {
            platform::Log::Error(
                std::string(kLevelSpawnerLabel) + "level scene load failed: <color=red>" +
                platform::ShortForMessage(state.TargetSceneName) + "</color> (" +
                platform::ShortForMessage(state.CurrentOp->Error()) + ")\n" + kLevelLoadingHelp);
        }
        lastLoadedScene = state.TargetSceneName;
        // The signal needs an entity of its own, since the operation is deleted next; the
        // reference state must not be used after that.
        _world->Add<LevelSpawnedSignal>(_world->NewEntity());
        _world->DelEntity(operation);
        BindLoadedScene();
        if (LevelLoadingView* view = _loadingView.Get()) {
            view->Hide();
        }
        if (_sceneSwitchMode == SceneSwitchMode::SetLevelSceneAsActive) {
            if (platform::Scene* last = LastLoadedScene()) {
                scenes.SetActiveScene(*last);
            }
        }
        return;
    }
    // Loading fills the second half, so half done gives 0.75. A finished load held back by the
    // lock also comes through here.
    Progress(0.5f + 0.5f * state.CurrentOp->Progress());
}

void AdditiveSceneLoadSpawner::BindLoadedScene() {
    platform::Scene* scene = LastLoadedScene();
    // Without a level scene the newest may be the initial one; binding it would tag its elements
    // as the level's and have them deleted at the next change.
    if (scene == nullptr || scene == initialScene) {
        return;
    }
    // The root pointers are copied first, so binding may add roots to the scene without disturbing
    // the loop.
    std::vector<platform::SceneObject*> roots;
    for (const auto& root : scene->Roots()) {
        roots.push_back(root.get());
    }
    for (platform::SceneObject* root : roots) {
        BindLevelElements(*root, *_world);
    }
}

// ---- cleanup --------------------------------------------------------------------------------

void SpawnedLevelCleanupSystem::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _spawnedSignal = &resolver.Filter<LevelSpawnedSignal>().End();
    _cleanEntities = &resolver.Filter<LevelEntityTag>().Inc<CleanEntityTag>().End();
    _cleanLoads = &resolver.Filter<LevelAssetLoad>().Inc<CleanEntityTag>().End();
}

void SpawnedLevelCleanupSystem::Run() {
    // Until a level has spawned the marked entities stay, so the old level remains in place during
    // a template load.
    if (_spawnedSignal->Empty()) {
        return;
    }
    for (platform::ecs::Entity entity : _cleanEntities->Snapshot()) {
        _world->DelEntity(entity);
    }
    for (platform::ecs::Entity load : _cleanLoads->Snapshot()) {
        _world->Get<LevelAssetLoad>(load).Handle.reset();
        _world->DelEntity(load);
    }
    // Comes last, after the handles are dropped, so that the assets they held can count as unused.
    platform::Runtime::Current().GetAssets().ReleaseUnused();
}

}  // namespace Modules::Core
