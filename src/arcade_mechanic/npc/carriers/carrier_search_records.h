#pragma once

#include "platform/ecs/entity.h"

namespace Modules::ArcadeIdleMechanic {

// Working records of the carriers' target searches, kept in reusable lists.

// A storage considered for the wanted kind: its stock of it and its distance to the carrier.
struct RichResourceStorages {
    int count = 0;
    float distance = 0.0f;
    platform::ecs::Entity storage;
};

// A direct source of the wanted kind and its distance to the carrier.
struct ResourceSourceWithDistance {
    float distance = 0.0f;
    platform::ecs::Entity source;
};

}  // namespace Modules::ArcadeIdleMechanic
