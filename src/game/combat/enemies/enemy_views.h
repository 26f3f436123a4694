#pragma once

#include <string>
#include <vector>

#include "core/view_binding/view_component.h"
#include "core/view_binding/view_element.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/composition/game_config.h"
#include "platform/core/asset_ref.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV {
class PlayerProgress;
}

namespace Modules::MV::Enemies {

// The root of an enemy: binds it with the parameters of its type. Templates named by the
// enemies config leave _config unset (an asset cannot name the config that names it); what
// spawns them hands them the config.
class EnemyTemplate final : public Core::ViewElement, public Health::IMaxHealthSource {
public:
    EnemyType _enemyType = EnemyType::EnemySlow;
    platform::AssetRef<EnemiesConfig> _config;

    template <class V>
    void Fields(V& v) {
        ViewElement::Fields(v);
        v("_enemyType", _enemyType);
        v("_config", _config);
    }

    // The parameters of its type; raises std::out_of_range when the config lacks them.
    const EnemyParameter& enemyParameters() const;
    float MaxHealth() const override;

protected:
    void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) override;
};

// Marks something enemies may attack, with its priority.
class TargetForEnemyComponent final : public Core::ViewComponent {
public:
    TargetPriority _priority = TargetPriority::Normal;

    template <class V>
    void Fields(V& v) {
        v("_priority", _priority);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
};

// A fight placed in the level: entering its trigger volume starts it. A wave already won on
// this level is removed when the level is bound.
class WaveTemplate final : public Core::ViewElement {
public:
    std::string UID;
    platform::AssetRef<GameConfig> _gameConfig;
    platform::AssetRef<WaveConfig> _waveConfig;
    float _groupRadius = 1.5f;
    float _interactRadius = 4.5f;
    std::vector<platform::Ref<platform::SceneObject>> _spawnPoints;

    template <class V>
    void Fields(V& v) {
        ViewElement::Fields(v);
        v("UID", UID);
        v("_gameConfig", _gameConfig);
        v("_waveConfig", _waveConfig);
        v("_groupRadius", _groupRadius);
        v("_interactRadius", _interactRadius);
        v("_spawnPoints", _spawnPoints);
        v.State("_entity", _entity);
    }

    // Places the prespawned enemies around the centre, inactive until the fight.
    void Prespawn();
    void OnReInit() { Prespawn(); }
    // Gives the wave a fresh 12-character identifier.
    void GenerateUID();

protected:
    void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) override;

private:
    platform::ecs::Entity _entity;
    platform::ecs::World* _world = nullptr;
    PlayerProgress* _playerProgress = nullptr;
};

}  // namespace Modules::MV::Enemies
