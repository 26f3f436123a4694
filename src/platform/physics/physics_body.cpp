/*
 * Keeps a body's ground-plane velocity usable whether or not it is simulated, and joins or leaves
 * the current physics world on enable and disable. Simulation y stands for scene z.
 */
#include "platform/physics/physics_body.h"

#include <box2d/box2d.h>

#include "platform/physics/physics_world.h"

namespace platform {

glm::vec3 PhysicsBody::Velocity() const {
    if (_body == nullptr) {
        return _pendingVelocity;
    }
    b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, 0.0f, v.y};
}

void PhysicsBody::SetVelocity(const glm::vec3& velocity) {
    // Waits here until AddBody creates the simulated body and starts it at this velocity.
    _pendingVelocity = {velocity.x, 0.0f, velocity.z};
    if (_body != nullptr) {
        _body->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
    }
}

float PhysicsBody::Speed() const {
    return glm::length(Velocity());
}

void PhysicsBody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->AddBody(*this);
        _registered = true;
    }
}

void PhysicsBody::OnDisable() {
    if (_registered) {
        if (PhysicsWorld* world = PhysicsWorld::Current()) {
            world->RemoveBody(*this);
        }
        _registered = false;
    }
}

}  // namespace platform
