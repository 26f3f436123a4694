#pragma once

#include <memory>
#include <string>

#include "platform/physics/physics_layers.h"

namespace platform {

class Collider;
class PhysicsBody;

// The simulation of one run on the ground plane: scene x maps to simulation x, scene z to
// simulation y, and a heading (yaw about up) to the negated body angle. Contacts that begin and
// trigger entries and exits are delivered to the scene components of the objects involved
// after each step, never during it.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world colliders and bodies of loaded scenes join (the latest created that exists).
    static PhysicsWorld* Current();

    void SetLayers(const PhysicsLayers& layers);
    const PhysicsLayers& Layers() const;

    // Pulls moved transforms into the simulation, steps it, writes dynamic bodies back into
    // their transforms and delivers the contact events.
    void Step(float dt);

    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);

    size_t BodyCount() const;
    size_t ColliderCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
