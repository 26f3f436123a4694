#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/container/container_host.h"
#include "core/core_types.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/level_loading/level_components.h"
#include "core/level_loading/level_loading_view.h"
#include "core/level_loading/level_spawner_provider.h"
#include "core/level_loading/progression_info.h"
#include "core/view_binding/scene_view.h"
#include "support/runtime_fixture.h"

namespace Modules::Core::level_test {

// A loading view that notes every call: "show", "hide" and progress values.
class RecordingView final : public LevelLoadingView {
public:
    struct Call {
        std::string what;
        float progress = 0.0f;
    };
    std::vector<Call> calls;

    void Show() override { calls.push_back({"show"}); }
    void Hide() override { calls.push_back({"hide"}); }
    void RecordProgress(float progress) override { calls.push_back({"progress", progress}); }
    void ShowFailure(const std::string& message) override {
        calls.push_back({"failure"});
        failures.push_back(message);
    }
    std::vector<std::string> failures;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& call : calls) {
            names.push_back(call.what);
        }
        return names;
    }
};

// A game-scene host over a scratch assets folder whose only provider is the level spawner.
// Frames last 1/8 s, so the TimeService reads exact binary fractions; loads finish at the
// first poll after they start.
class LevelHostFixture : public testing_support::RuntimeFixture {
protected:
    static constexpr float kDt = 0.125f;

    void SetUp() override {
        RuntimeFixture::SetUp();
        RegisterCoreTypes();
        platform::RuntimeSettings settings;
        settings.assetsDir = dir.Path();
        settings.deterministicLoads = true;
        runtime = std::make_unique<platform::Runtime>(settings);
        runtime->Scenes().LoadSceneNow(0);
        AddObject("App").AddComponent<AppContainer>().Init();
    }
    void TearDown() override {
        runtime.reset();
        AppContainer::ResetInstance();
        SceneContainer::ResetInstance();
        while (LevelSpawnerControl::IsLoadLocked()) {
            LevelSpawnerControl::UnlockLevelSpawn();
        }
        ProgressionInfo::CurrentLevel = 0;
    }

    // The provider on an inactive host; Start() builds the host.
    LevelSpawnerProvider& MakeProvider(bool withView = true) {
        platform::SceneObject& object = AddObject("Ecs");
        object.SetActive(false);
        host = &object.AddComponent<EcsStartup>();
        provider = &object.AddComponent<LevelSpawnerProvider>();
        host->_systemProviders = {platform::Ref<platform::Object>(provider)};
        if (withView) {
            view = &AddObject("Loading").AddComponent<RecordingView>();
            provider->_levelLoadingView = platform::Ref<LevelLoadingView>(view);
        }
        return *provider;
    }
    void Start() {
        host->GetObject().SetActive(true);
        ASSERT_TRUE(host->IsBuilt());
    }
    platform::ecs::World& World() { return *host->GetWorld(); }
    void Request(int levelId) {
        platform::ecs::World& world = World();
        world.Add<SpawnLevelSignal>(world.NewEntity()).LevelID = levelId;
    }
    template <class T>
    size_t Count() {
        return World().GetPool<T>().Count();
    }
    // Names of the scene objects bound to level entities ("-" for an entity without one).
    std::multiset<std::string> LevelObjects() {
        std::multiset<std::string> names;
        platform::ecs::World& world = World();
        for (platform::ecs::Entity entity : world.GetPool<LevelEntityTag>().Entities()) {
            platform::SceneObject* object = world.Has<SceneView>(entity)
                                                ? world.Get<SceneView>(entity).SceneObject.Get()
                                                : nullptr;
            names.insert(object != nullptr ? object->Name() : "-");
        }
        return names;
    }
    // Frames until a LevelSpawnedSignal exists after one (at most `limit`); -1 if never.
    int FramesUntilSpawned(int limit = 40) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame(kDt);
            if (Count<LevelSpawnedSignal>() > 0) {
                return frame;
            }
        }
        return -1;
    }

    EcsStartup* host = nullptr;
    LevelSpawnerProvider* provider = nullptr;
    RecordingView* view = nullptr;
};

}  // namespace Modules::Core::level_test
