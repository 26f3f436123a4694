/*
 * Copies movement speed and collider references from scene components onto their ECS entities at
 * initialisation, and computes the world-space radius of a scaled sphere.
 */
#include "arcade_mechanic/player/moving_unit.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

void MovingUnitComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                     bool) {
    MovingUnit& unit = world.GetOrAdd<MovingUnit>(entity);
    // Without a config, a newly added unit keeps its default speed of 0.
    if (const MovingUnitConfig* config = movementConfig.Get()) {
        unit.MaxMovementSpeed = config->maximumMovementSpeed;
    } else {
        platform::Log::Error("MovingUnitComponent on " + GetObject().Name() +
                             " has no movement config");
    }
}

void ColliderRef::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) {
    platform::Collider* collider = objectCollider.Get();
    if (collider == nullptr) {
        collider = GetObject().GetComponent<platform::Collider>();
    }
    // The component is added even when no collider was found, so readers must check the reference.
    world.GetOrAdd<ColliderComponent>(entity).Collider =
        platform::Ref<platform::Collider>(collider);
}

float PhysicsExtensions::GetScaledRadius(const platform::SphereCollider& sphereCollider) {
    const glm::vec3 scale = glm::abs(sphereCollider.GetTransform().LossyScale());
    // A scale of (1, -3, 2) gives 3, so a radius of 0.5 becomes 1.5.
    const float largest = std::max({scale.x, scale.y, scale.z});
    return std::max(std::abs(sphereCollider.radius * largest), 0.00001f);
}

}  // namespace Modules::ArcadeIdleMechanic
