/*
 * Carries physics callbacks into the entity world. Binding gives a listener its entity and world;
 * a later contact or trigger callback writes a component on that entity, with the other side found
 * through its scene parents. The provider registers both components for removal with the end-frame
 * systems.
 */
#include "core/physics_events/physics_events.h"

#include "core/view_binding/entity_ref.h"
#include "platform/scene/scene_object.h"

namespace Modules::Core {
void PhysicsBodyRef::EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& ecsWorld,
                                bool) {
    ecsWorld.GetOrAdd<PhysicsBodyComponent>(ecsEntity).Body = _rb;
}

void CollisionListener::EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& ecsWorld,
                                   bool) {
    Entity = ecsEntity;
    _world = &ecsWorld;
}

void CollisionListener::OnCollisionEnter(const platform::Collision& collision) {
    // The world is held by raw pointer and may be gone before the scene object, so its existence
    // is tested before it is asked about the entity.
    if (!platform::ecs::World::Exists(_world) || !_world->IsAlive(Entity)) {
        return;
    }
    Collidied& collidied = _world->GetOrAdd<Collidied>(Entity);
    collidied.Collision = collision;
    // A collision without a body falls back to the object that was hit; if neither is there, Other
    // becomes the null entity.
    const platform::SceneObject* other =
        collision.body ? &collision.body->GetObject() : collision.object.Get();
    collidied.Other = FindEntityInParents(other);
}

void TriggerListener::EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& ecsWorld,
                                 bool) {
    Entity = ecsEntity;
    _world = &ecsWorld;
}

void TriggerListener::OnTriggerEnter(platform::Collider& other) {
    if (!platform::ecs::World::Exists(_world) || !_world->IsAlive(Entity)) {
        return;
    }
    Triggered& triggered = _world->GetOrAdd<Triggered>(Entity);
    triggered.Collider = platform::Ref<platform::Collider>(&other);
    triggered.Other = FindEntityInParents(&other.GetObject());
}

std::unique_ptr<platform::ecs::Systems> PhysicsEventsProvider::GetSystems(
    platform::ecs::World& world, platform::ecs::Systems& endFrame, platform::ecs::Systems&) {
    endFrame.OneFrame<Collidied>().OneFrame<Triggered>();
    return std::make_unique<platform::ecs::Systems>(world, Name());
}

}  // namespace Modules::Core
