#pragma once

#include "core/view_binding/view_component.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace Modules::ArcadeIdleMechanic {

// How fast a walking unit may go, in world units per second.
class MovingUnitConfig final : public platform::Object {
public:
    float maximumMovementSpeed = 4.0f;

    template <class V>
    void Fields(V& v) {
        v("maximumMovementSpeed", maximumMovementSpeed);
    }
};

struct MovingUnit {
    float MaxMovementSpeed = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("MaxMovementSpeed", MaxMovementSpeed);
    }
};

class MovingUnitComponent final : public Core::ViewComponent {
public:
    platform::AssetRef<MovingUnitConfig> movementConfig;

    template <class V>
    void Fields(V& v) {
        v("movementConfig", movementConfig);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
};

// The collider that zone tests use.
struct ColliderComponent {
    platform::Ref<platform::Collider> Collider;

    template <class V>
    void Fields(V& v) {
        v("Collider", Collider);
    }
};

class ColliderRef final : public Core::ViewComponent {
public:
    // Unset: the collider on the same scene object.
    platform::Ref<platform::Collider> objectCollider;

    template <class V>
    void Fields(V& v) {
        v("objectCollider", objectCollider);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
};

struct PhysicsExtensions {
    // The radius times the largest absolute component of the world scale, at least 0.00001.
    static float GetScaledRadius(const platform::SphereCollider& sphereCollider);
};

}  // namespace Modules::ArcadeIdleMechanic
