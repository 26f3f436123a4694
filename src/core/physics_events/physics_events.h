#pragma once

#include "core/ecs_host/systems_provider.h"
#include "core/view_binding/view_component.h"
#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_body.h"

namespace Modules::Core {

// The physics body of the bound scene object.
struct PhysicsBodyComponent {
    platform::Ref<platform::PhysicsBody> Body;

    template <class V>
    void Fields(V& v) {
        v("Body", Body);
    }
};

// One-frame: the latest contact that began this frame, and the other body's entity.
struct Collidied {
    platform::Collision Collision;
    platform::ecs::Entity Other;

    template <class V>
    void Fields(V& v) {
        v("Collision", Collision);
        v("Other", Other);
    }
};

// One-frame: the latest collider that entered the trigger volume, and its entity.
struct Triggered {
    platform::Ref<platform::Collider> Collider;
    platform::ecs::Entity Other;

    template <class V>
    void Fields(V& v) {
        v("Collider", Collider);
        v("Other", Other);
    }
};

// Puts the designer-chosen body into PhysicsBodyComponent.
class PhysicsBodyRef final : public ViewComponent {
public:
    platform::Ref<platform::PhysicsBody> _rb;

    template <class V>
    void Fields(V& v) {
        v("_rb", _rb);
    }
    void EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& ecsWorld,
                    bool parentOnScene) override;
};

// Forwards contacts of its object's body into Collidied on the bound entity.
class CollisionListener final : public ViewComponent, public platform::ICollisionHandler {
public:
    platform::ecs::Entity Entity;

    template <class V>
    void Fields(V& v) {
        v.State("Entity", Entity);
    }
    void EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& ecsWorld,
                    bool parentOnScene) override;
    void OnCollisionEnter(const platform::Collision& collision) override;

private:
    platform::ecs::World* _world = nullptr;
};

// Forwards colliders entering its object's trigger volumes into Triggered on the bound entity.
class TriggerListener final : public ViewComponent, public platform::ITriggerHandler {
public:
    platform::ecs::Entity Entity;

    template <class V>
    void Fields(V& v) {
        v.State("Entity", Entity);
    }
    void EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& ecsWorld,
                    bool parentOnScene) override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::ecs::World* _world = nullptr;
};

// The physics-event module's provider: an empty group named after the asset that registers
// Collidied, then Triggered, as one-frame components.
class PhysicsEventsProvider final : public platform::Object, public ISystemsProvider {
public:
    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;
};

}  // namespace Modules::Core
