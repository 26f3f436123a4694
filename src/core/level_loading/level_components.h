#pragma once

#include <memory>
#include <string>

#include "platform/app/scene_manager.h"
#include "platform/assets/assets.h"

namespace Modules::Core {

// A request to load level `LevelID`.
struct SpawnLevelSignal {
    int LevelID = 0;

    template <class V>
    void Fields(V& v) {
        v("LevelID", LevelID);
    }
};

// A level was spawned; lives until the level spawner's group runs again.
struct LevelSpawnedSignal {};

// On every entity of the current level.
struct LevelEntityTag {};

// On level entities and loads to remove once the next level has spawned.
struct CleanEntityTag {};

// On a level load whose level was spawned.
struct AssetSpawnedTag {};

// On a level load that failed; it was reported and is not tried again.
struct AssetLoadFailedTag {};

// One level-template load.
struct LevelAssetLoad {
    std::shared_ptr<platform::AssetLoad> Handle;
    float StartTime = 0.0f;
    std::string TargetAddres;

    template <class V>
    void Fields(V& v) {
        v.State("StartTime", StartTime);
        v.State("TargetAddres", TargetAddres);
    }
};

// One additive-scene level load.
struct AdditiveSceneLoadOperation {
    std::string TargetSceneName;
    float StartTime = 0.0f;
    bool IsPrevSceneUnloaded = false;
    std::shared_ptr<platform::SceneOperation> CurrentOp;
    bool EntitiesCleared = false;

    template <class V>
    void Fields(V& v) {
        v.State("TargetSceneName", TargetSceneName);
        v.State("StartTime", StartTime);
        v.State("IsPrevSceneUnloaded", IsPrevSceneUnloaded);
        v.State("EntitiesCleared", EntitiesCleared);
    }
};

}  // namespace Modules::Core
