#pragma once

#include <glm/glm.hpp>

#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

// Where an interactor stands against a zone. Between the two (a sphere's rim up to 10 % beyond
// its radius) it neither enters nor leaves, so standing on the edge does not flicker.
struct ZonePresence {
    bool inside = false;
    bool outside = false;
};

// A sphere zone measures from its object's position (not the collider's centre offset) against
// its scaled radius plus `insideSlack`; any other zone tests its bounds: the interactor's
// position inside, its bounds clear of them outside.
ZonePresence MeasurePresence(const platform::SceneObject& zoneObject,
                             const platform::Collider& zoneCollider, glm::vec3 position,
                             const platform::Bounds& interactorBounds, float insideSlack = 0.0f);

// The interactor's bounds; without a collider of its own it is a point.
platform::Bounds InteractorBounds(const platform::Collider* collider, glm::vec3 position);

}  // namespace Modules::ArcadeIdleMechanic
