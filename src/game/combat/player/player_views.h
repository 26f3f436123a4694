#pragma once

#include "core/view_binding/view_component.h"
#include "core/view_binding/view_element.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_config.h"
#include "platform/core/asset_ref.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Player {

// The root of the player's character: marks it as the player, remembers where it started and
// has the camera follow it.
class PlayerTemplate final : public Core::ViewElement, public Health::IMaxHealthSource {
public:
    platform::AssetRef<PlayerConfig> _playerConfig;

    template <class V>
    void Fields(V& v) {
        ViewElement::Fields(v);
        v("_playerConfig", _playerConfig);
    }

    PlayerConfig* playerConfig() const { return _playerConfig.Get(); }
    float MaxHealth() const override;

protected:
    void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) override;

private:
    platform::ecs::World* _world = nullptr;
};

// Joystick movement of the game layer with the player's speed and turn rate.
class MovingUnitComponent final : public Core::ViewComponent {
public:
    platform::AssetRef<PlayerConfig> _playerConfig;

    template <class V>
    void Fields(V& v) {
        v("_playerConfig", _playerConfig);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
};

// A respawn point on an unlockable zone: the player reappears at _spawnPoint.
class PlayerRespawnComponent final : public Core::ViewComponent {
public:
    platform::Ref<platform::SceneObject> _spawnPoint;

    template <class V>
    void Fields(V& v) {
        v("_spawnPoint", _spawnPoint);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
};

}  // namespace Modules::MV::Player
