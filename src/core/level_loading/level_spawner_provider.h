/*
 * Lets designers choose how levels are loaded and supplies the matching spawner group to the ECS
 * host. The mode decides which of the two asset references is needed; the other may stay empty,
 * since GetSystems does not look at it.
 */
#pragma once

#include "core/ecs_host/systems_provider.h"
#include "core/level_loading/level_loading_view.h"
#include "core/level_loading/levels_collection.h"
#include "platform/core/asset_ref.h"
#include "platform/scene/scene_component.h"

namespace Modules::Core {

enum class LevelSpawnerMode { assetAddress = 0, sceneAdditive = 1 };

// The level module's provider: the group "LevelSpawner" (removal of LevelSpawnedSignal, the
// spawner of the chosen mode, removal of SpawnLevelSignal, the cleanup).
class LevelSpawnerProvider final : public platform::SceneComponent, public ISystemsProvider {
public:
    LevelSpawnerMode _spawnerMode = LevelSpawnerMode::assetAddress;
    platform::AssetRef<AdditiveSceneModeSpawnConfig> _additiveSceneSpawnerConfig;
    platform::AssetRef<LevelsCollection> _levels;
    // Handed to the spawner of either mode; both check it before use, so it may be left unset.
    platform::Ref<LevelLoadingView> _levelLoadingView;

    template <class V>
    void Fields(V& v) {
        v("_spawnerMode", _spawnerMode);
        v("_additiveSceneSpawnerConfig", _additiveSceneSpawnerConfig);
        v("_levels", _levels);
        v("_levelLoadingView", _levelLoadingView);
    }

    // When the needed config is missing or its Init throws std::invalid_argument, the result is a
    // group with no spawner, not null.
    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;
};

}  // namespace Modules::Core

// A mode added to the enum needs its name here as well.
template <>
struct platform::reflect::EnumEntries<Modules::Core::LevelSpawnerMode> {
    static constexpr std::pair<Modules::Core::LevelSpawnerMode, const char*> entries[] = {
        {Modules::Core::LevelSpawnerMode::assetAddress, "assetAddress"},
        {Modules::Core::LevelSpawnerMode::sceneAdditive, "sceneAdditive"}};
};
