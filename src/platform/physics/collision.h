#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"

namespace platform {

class Collider;
class PhysicsBody;
class SceneObject;

// The record of a contact that began, as seen from one side: everything is about the other.
struct Collision {
    Ref<Collider> collider;            // the other collider
    Ref<PhysicsBody> body;             // the other collider's body (null for a static collider)
    Ref<SceneObject> object;           // the other collider's scene object
    glm::vec3 point{0.0f};             // a contact point in world space (y of this side's object)
    glm::vec3 normal{0.0f};            // from this side towards the other
    glm::vec3 relativeVelocity{0.0f};  // other minus this

    template <class V>
    void Fields(V& v) {
        v("collider", collider);
        v("object", object);
        v("point", point);
        v("normal", normal);
        v("relativeVelocity", relativeVelocity);
    }
};

// Scene components that want contacts of their object's colliders implement these; the
// physics world calls them after each physics step.
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
};

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    // `other` is the collider that entered (or left) a trigger volume, or the trigger volume
    // that this object's collider entered (or left).
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider&) {}
};

}  // namespace platform
