/*
 * Builds the level module's system group from designer data, with one spawner picked by mode. A
 * missing or rejected config is logged and leaves the group without a spawner, so requests are
 * then removed without loading anything.
 */
#include "core/level_loading/level_spawner_provider.h"

#include <stdexcept>

#include "core/level_loading/level_components.h"
#include "core/level_loading/level_spawners.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::Core {

std::unique_ptr<platform::ecs::Systems> LevelSpawnerProvider::GetSystems(
    platform::ecs::World& world, platform::ecs::Systems&, platform::ecs::Systems&) {
    auto group = std::make_unique<platform::ecs::Systems>(world, "LevelSpawner");
    const bool scenes = _spawnerMode == LevelSpawnerMode::sceneAdditive;
    bool configured = true;
    try {
        if (scenes) {
            if (!_additiveSceneSpawnerConfig) {
                throw std::invalid_argument("no additive scene config is set");
            }
            _additiveSceneSpawnerConfig->Init();
        } else {
            if (!_levels) {
                throw std::invalid_argument("no levels collection is set");
            }
            _levels->Init();
        }
    } catch (const std::invalid_argument& error) {
        platform::Log::Error(std::string(kLevelSpawnerLabel) + "configuration error on " +
                             GetObject().Path() + ": " + error.what() + "\n" + kLevelLoadingHelp);
        configured = false;
    }
    // Placed ahead of the spawner, this removes the previous pass's signal; one raised by the
    // spawner below stays for the cleanup and for later groups until the next pass.
    group->OneFrame<LevelSpawnedSignal>();
    if (configured && scenes) {
        group->Add<AdditiveSceneLoadSpawner>(_additiveSceneSpawnerConfig.Get(), _levelLoadingView);
    } else if (configured) {
        group->Add<AssetLevelSpawner>(_levels.Get(), _levelLoadingView);
    }
    // Requests are removed after the spawner has read them, so none is read again on the next
    // pass.
    group->OneFrame<SpawnLevelSignal>();
    group->Add<SpawnedLevelCleanupSystem>();
    return group;
}

}  // namespace Modules::Core
