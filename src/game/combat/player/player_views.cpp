/*
 * Fills the player's components from its scene objects and config when they become entities, for
 * the movement and respawn systems to work on.
 */
#include "game/combat/player/player_views.h"

#include "game/combat/player/player_components.h"
#include "platform/log/log.h"
#include "shared/cameras/cameras.h"

namespace Modules::MV::Player {

// Without a config the maximum is 0.
float PlayerTemplate::MaxHealth() const {
    const PlayerConfig* config = playerConfig();
    return config != nullptr ? config->health() : 0.0f;
}

void PlayerTemplate::OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    _world = &world;
    // Taken at spawn, before any movement; PlayerRespawnProcessing returns the player here when no
    // opened zone offers a point.
    world.GetOrAdd<Player>(entity).StartSpawn = GetObject().GetTransform().Position();
    Shared::SwitchCameraSignal& camera = world.Add<Shared::SwitchCameraSignal>(world.NewEntity());
    camera.Follow = platform::Ref<platform::SceneObject>(&GetObject());
    camera.CameraId = 0;
}

void MovingUnitComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                     bool) {
    const PlayerConfig* config = _playerConfig.Get();
    if (config == nullptr) {
        platform::Log::Error("MovingUnitComponent on " + GetObject().Path() +
                             ": no PlayerConfig is set, the unit cannot move");
    }
    // The component is added even without a config, so the movement and animation systems still
    // find the unit, but both speeds are 0 and it stays put.
    MovingUnit& unit = world.GetOrAdd<MovingUnit>(entity);
    unit.MaxMovementSpeed = config != nullptr ? config->movementSpeed() : 0.0f;
    unit.MaxRotateSpeed = config != nullptr ? config->rotateSpeed() : 0.0f;
    unit.MoveDirectionCurrent = glm::vec3(0.0f);
}

void PlayerRespawnComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                        bool) {
    // The point may be empty: NearestRespawnPoint checks it on each search and passes over such a
    // zone.
    world.GetOrAdd<PlayerRespawn>(entity).Point = _spawnPoint;
}

}  // namespace Modules::MV::Player
