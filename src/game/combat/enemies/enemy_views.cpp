/*
 * Binds enemies, their targets and waves in the level to ECS entities by writing their components
 * as each view is spawned. For a wave, OnSpawn first looks its UID up in the level's progress,
 * then fills the Wave component and calls Prespawn, which places clones around the centre.
 * Prespawn can run again later, since the view keeps its entity and world. The clones get no
 * entity here; they wait in Wave::PreSpawnEnemies until the wave is activated.
 */
#include "game/combat/enemies/enemy_views.h"

#include <algorithm>

#include "core/container/container_host.h"
#include "game/progress/player_progress.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "shared/utils/utils.h"

namespace Modules::MV::Enemies {

// A missing config raises the same exception type as a type missing from the config, so callers
// handle both with one catch.
const EnemyParameter& EnemyTemplate::enemyParameters() const {
    const EnemiesConfig* config = _config.Get();
    if (config == nullptr) {
        throw std::out_of_range("EnemyTemplate on " + GetObject().Path() +
                                ": no EnemiesConfig is set (_config)");
    }
    return config->Get(_enemyType);
}

// A failed lookup is logged and gives 0, so the exception does not reach users of the health
// interface.
float EnemyTemplate::MaxHealth() const {
    try {
        return static_cast<float>(enemyParameters().health());
    } catch (const std::out_of_range& error) {
        platform::Log::Error(error.what());
        return 0.0f;
    }
}

void EnemyTemplate::OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    try {
        // The right side is evaluated first, so when the lookup throws, no Enemy component is
        // added here.
        world.GetOrAdd<Enemy>(entity).EnemyParameter = enemyParameters();
    } catch (const std::out_of_range& error) {
        platform::Log::Error(error.what());
    }
}

void TargetForEnemyComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                         bool) {
    world.GetOrAdd<TargetForEnemy>(entity).Priority = _priority;
}

// Progress stores won waves by this UID, so changing it on a won wave makes that wave count as not
// won.
void WaveTemplate::GenerateUID() {
    UID = Shared::Extensions::GenerateShortUid("", 12);
}

void WaveTemplate::OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    _entity = entity;
    _world = &world;
    // Cleared on each spawn; without an installed scene container it stays null and the wave is
    // bound as not yet won.
    _playerProgress = nullptr;
    if (Core::SceneContainer* scene = Core::SceneContainer::Instance();
        scene != nullptr && scene->IsInstalled()) {
        scene->SafeGetComponent(_playerProgress);
    }
    if (_playerProgress != nullptr) {
        const std::vector<std::string>& completed =
            _playerProgress->GetCurrentLevelData().waves.completedUids;
        if (std::find(completed.begin(), completed.end(), UID) != completed.end()) {
            platform::Runtime::Current().Scenes().Destroy(GetObject());
            // Leaves before the Wave component is added.
            return;  // won already on this level: never offered again
        }
    }
    Wave& wave = world.GetOrAdd<Wave>(entity);
    wave.UID = UID;
    const WaveConfig* config = _waveConfig.Get();
    if (config == nullptr) {
        platform::Log::Error("Wave> " + GetObject().Name() +
                             ": no WaveConfig is set (_waveConfig)");
    }
    wave.Waves = config != nullptr ? config->GetWaves() : std::vector<WaveParameter>{};
    wave.SpawnPosition.clear();
    for (const auto& point : _spawnPoints) {
        if (const platform::SceneObject* object = point.Get()) {
            wave.SpawnPosition.push_back(object->GetTransform().Position());
        }
    }
    wave.View = platform::Ref<WaveTemplate>(this);
    wave.WaveCurrentIdx = 0;
    wave.CenterPos = GetObject().GetTransform().Position();
    // Comes last because Prespawn needs the Wave component and reads its CenterPos.
    Prespawn();
}

void WaveTemplate::Prespawn() {
    const WaveConfig* config = _waveConfig.Get();
    // World::Exists is asked before the world is used, as the kept pointer may outlive it.
    if (config == nullptr || _world == nullptr || !platform::ecs::World::Exists(_world) ||
        !_world->IsAlive(_entity) || !_world->Has<Wave>(_entity)) {
        return;
    }
    const GameConfig* game = _gameConfig.Get();
    const EnemiesConfig* enemies = game != nullptr ? game->enemiesConfig() : nullptr;
    Wave& wave = _world->Get<Wave>(_entity);
    // One slot per configured enemy, in config order; a slot left empty below is skipped when the
    // enemies are woken.
    wave.PreSpawnEnemies.assign(config->GetPrespawn().size(), {});
    platform::Runtime& runtime = platform::Runtime::Current();
    for (size_t i = 0; i < config->GetPrespawn().size(); ++i) {
        // With a radius of 1.5, a disc point (0.4, -0.6) puts the enemy at the centre plus (0.6,
        // 0, -0.9).
        const glm::vec2 disc = runtime.GetRandom().InsideUnitCircle() * _groupRadius;
        const glm::vec3 position = wave.CenterPos + glm::vec3(disc.x, 0.0f, disc.y);
        const platform::ObjectTemplate* enemy = nullptr;
        // Caught per enemy, so one unknown type does not keep the others from being placed.
        try {
            enemy = enemies != nullptr
                        ? enemies->Get(config->GetPrespawn()[i])._spawnedTemplate.Get()
                        : nullptr;
        } catch (const std::out_of_range& error) {
            platform::Log::Error(std::string("Wave> ") + error.what());
        }
        if (enemy == nullptr) {
            continue;
        }
        // Under the wave's object, so that they go with the level.
        platform::SceneObject& clone =
            runtime.Scenes().Instantiate(*enemy, position, glm::quat(1, 0, 0, 0), &GetObject());
        clone.GetTransform().SetPosition(position);
        const glm::vec3 look = wave.CenterPos - position;
        // An enemy within about 0.0001 of the centre has no usable direction to it and keeps its
        // rotation.
        if (glm::dot(look, look) > 1e-8f) {
            clone.GetTransform().SetForward(look);
        }
        EnemyTemplate* element = clone.GetComponent<EnemyTemplate>();
        if (element != nullptr && element->_config.Get() == nullptr) {
            // The game config cannot be null here, since the enemy's template was found through
            // it.
            element->_config = game->_enemiesConfig;  // the config names the template, not back
        }
        wave.PreSpawnEnemies[i] = platform::Ref<EnemyTemplate>(element);
    }
}

}  // namespace Modules::MV::Enemies
