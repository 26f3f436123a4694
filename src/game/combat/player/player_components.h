#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Player {

// The player's character; StartSpawn is where it stood when the level was bound.
struct Player {
    glm::vec3 StartSpawn{0.0f};

    template <class V>
    void Fields(V& v) {
        v("StartSpawn", StartSpawn);
    }
};

// A joystick-driven unit of the game layer: its speed, turn rate and current velocity.
struct MovingUnit {
    float MaxMovementSpeed = 0.0f;
    float MaxRotateSpeed = 0.0f;
    glm::vec3 MoveDirectionCurrent{0.0f};

    template <class V>
    void Fields(V& v) {
        v("MaxMovementSpeed", MaxMovementSpeed);
        v("MaxRotateSpeed", MaxRotateSpeed);
        v("MoveDirectionCurrent", MoveDirectionCurrent);
    }
};

// On an entity of its own: while any exists, joystick movement is stopped (fights).
struct MovingDisabled {};

// A respawn point, on the entity of an unlockable zone.
struct PlayerRespawn {
    platform::Ref<platform::SceneObject> Point;

    template <class V>
    void Fields(V& v) {
        v("Point", Point);
    }
};

// A pending respawn on an entity of its own; lives until served.
struct PlayerRespawnSignal {
    float Delay = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("Delay", Delay);
    }
};

// On the player between its death and its respawn.
struct PlayerRespawningTag {};

}  // namespace Modules::MV::Player
