#pragma once

#include <vector>

#include "core/view_binding/view_element.h"
#include "game/combat/enemies/enemies_config.h"
#include "game/composition/game_config.h"
#include "platform/core/asset_ref.h"

namespace Modules::MV::UnsafeZones {

// A place in the dark that sends enemies to a fight near it, one every _spawnDelay seconds.
class UnsafeEnemySpawnerTemplate final : public Core::ViewElement {
public:
    platform::AssetRef<GameConfig> _gameConfig;
    std::vector<Enemies::EnemyType> _enemies;
    float _spawnDelay = 2.0f;

    template <class V>
    void Fields(V& v) {
        ViewElement::Fields(v);
        v("_gameConfig", _gameConfig);
        v("_enemies", _enemies);
        v("_spawnDelay", _spawnDelay);
        v.State("_entity", _entity);
    }

protected:
    void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) override;

private:
    platform::ecs::Entity _entity;
};

}  // namespace Modules::MV::UnsafeZones
