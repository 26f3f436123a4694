/*
 * Runs a gravity-free Box2D world on the scene's x, z plane and keeps it in line with bodies,
 * colliders and their transforms. Each step copies moved transforms in, simulates, copies the
 * results back and then tells handlers about the contacts recorded on the way. Fixtures point back
 * to their collider, and a collider either shares the simulated body of its nearest PhysicsBody or
 * has a static one of its own. Adding or removing a body can therefore move the colliders below it
 * to another home.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/current_instance.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

using Current = CurrentInstance<PhysicsWorld>;

// Heading about y, zero when facing +z and a quarter turn when facing +x. Only the forward
// direction's x and z count, so roll drops out.
float YawOf(const glm::quat& rotation) {
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    return std::atan2(forward.x, forward.z);
}

glm::quat YawRotation(float yaw) {
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0));
}

b2Vec2 ToPlane(const glm::vec3& v) {
    return b2Vec2(v.x, v.z);
}

// A contact event captured during the step, delivered after it.
struct PendingEvent {
    enum class Kind { Collision, TriggerEnter, TriggerExit } kind;
    Ref<Collider> a;
    Ref<Collider> b;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};  // from a towards b
};

// BuildFixtures stores the collider's address here, so a collider must lose its fixtures before it
// goes away.
Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

}  // namespace

struct PhysicsWorld::Impl : public b2ContactListener {
    b2World world{b2Vec2(0.0f, 0.0f)};
    PhysicsLayers layers;
    std::vector<PhysicsBody*> bodies;  // in the order they joined, for determinism
    std::vector<Collider*> colliders;
    std::vector<PendingEvent> events;
    bool removing = false;  // fixture removals of our own end contacts silently

    Impl() {
        world.SetContactListener(this);
        world.SetAllowSleeping(false);
    }

    void BeginContact(b2Contact* contact) override { Capture(contact, true); }
    void EndContact(b2Contact* contact) override {
        // Destroying a fixture makes Box2D end its contacts on the spot; with the flag set, no
        // trigger exit is queued for them.
        if (!removing) {
            Capture(contact, false);
        }
    }

    // Box2D is locked during a step's callbacks, so nothing may be created or destroyed here; the
    // contact is only noted for Deliver. Solid contacts are noted when they begin, sensor contacts
    // when they begin and when they end.
    void Capture(b2Contact* contact, bool begin) {
        Collider* a = ColliderOf(contact->GetFixtureA());
        Collider* b = ColliderOf(contact->GetFixtureB());
        if (a == nullptr || b == nullptr || a == b) {
            return;
        }
        bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        if (!trigger && !begin) {
            return;
        }
        PendingEvent event;
        event.kind =
            trigger ? (begin ? PendingEvent::Kind::TriggerEnter : PendingEvent::Kind::TriggerExit)
                    : PendingEvent::Kind::Collision;
        event.a = Ref<Collider>(a);
        event.b = Ref<Collider>(b);
        if (!trigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            event.point = {manifold.points[0].x, manifold.points[0].y};
            event.normal = {manifold.normal.x, manifold.normal.y};
        }
        events.push_back(std::move(event));
    }

    // Walks from the collider's object up through its parents and takes the first body that is
    // simulated; a body that has not joined the world, or has left it, is passed over.
    PhysicsBody* BodyFor(Collider& collider) {
        for (SceneObject* object = &collider.GetObject(); object != nullptr;
             object = object->Parent()) {
            if (auto* body = object->GetComponent<PhysicsBody>();
                body != nullptr && body->_body != nullptr) {
                return body;
            }
        }
        return nullptr;
    }

    b2Body* CreateB2Body(b2BodyType type, const Transform& transform, bool fixedRotation,
                         float damping) {
        b2BodyDef def;
        def.type = type;
        def.position = ToPlane(transform.Position());
        // Yaw turns +z towards +x, while a Box2D angle turns x towards y, here scene z, so the
        // sign flips: a yaw of 90 degrees is an angle of -90.
        def.angle = -YawOf(transform.Rotation());
        def.fixedRotation = fixedRotation;
        def.linearDamping = damping;
        return world.CreateBody(&def);
    }

    // Fixtures of `collider` on `target`, placed relative to the body's object.
    void BuildFixtures(Collider& collider, b2Body* target, const Transform& bodyTransform) {
        const Transform& transform = collider.GetTransform();
        glm::vec3 worldCenter = collider.WorldCenter();
        glm::quat toBody = glm::inverse(YawRotation(YawOf(bodyTransform.Rotation())));
        // Only the body's heading is undone, since the simulated body carries no tilt. For a body
        // at (10, 0, 0) with yaw 90 degrees and a collider centre at (12, 0, 0), the offset (2, 0,
        // 0) becomes (0, 0, 2).
        glm::vec3 local = toBody * (worldCenter - bodyTransform.Position());
        // Body space of the simulation: scene z is simulation y; headings are negated angles.
        b2Vec2 center(local.x, local.z);
        float angle = -(YawOf(transform.Rotation()) - YawOf(bodyTransform.Rotation()));

        b2FixtureDef def;
        def.isSensor = collider.isTrigger;
        def.density = 1.0f;
        def.friction = 0.0f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        int layer = layers.IndexOf(collider.layer);
        if (layer < 0) {
            Log::Error("Unknown physics layer \"" + collider.layer + "\" on " +
                       collider.GetObject().Path() + "; using " + layers.layers.front());
            layer = 0;
        }
        // Layer 2 gives category bit 0x0004. Two fixtures touch only if each one's mask holds the
        // other's category.
        def.filter.categoryBits = static_cast<uint16_t>(1u << layer);
        def.filter.maskBits = layers.CollisionMask(layer);

        auto addCircle = [&](b2Vec2 at, float radius) {
            // CreateFixture copies the shape, so a local one is enough; the minimum sizes here and
            // in addBox keep a zero scale from giving an empty shape.
            b2CircleShape shape;
            shape.m_p = at;
            shape.m_radius = std::max(radius, 0.001f);
            def.shape = &shape;
            collider._fixtures.push_back(target->CreateFixture(&def));
        };
        auto addBox = [&](b2Vec2 at, float halfX, float halfY, float boxAngle) {
            b2PolygonShape shape;
            shape.SetAsBox(std::max(halfX, 0.001f), std::max(halfY, 0.001f), at, boxAngle);
            def.shape = &shape;
            collider._fixtures.push_back(target->CreateFixture(&def));
        };

        if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
            addCircle(center, sphere->ScaledRadius());
        } else if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
            glm::vec3 size = box->ScaledSize();
            addBox(center, size.x * 0.5f, size.z * 0.5f, angle);
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider)) {
            float radius = capsule->ScaledRadius();
            // Distance from the centre to each end circle: height 4 and radius 0.5 give 1.5. At
            // zero the capsule is no longer than it is wide, and an upright one shows only its
            // round cross-section, so one circle does for both.
            float half = std::max(capsule->ScaledHeight() * 0.5f - radius, 0.0f);
            if (capsule->direction == 1 || half <= 0.0f) {
                addCircle(center, radius);
            } else {
                // A lying capsule: a box between two circles along its axis.
                float axisAngle = angle + (capsule->direction == 0 ? 0.0f : b2_pi * 0.5f);
                b2Vec2 axis(std::cos(axisAngle) * half, std::sin(axisAngle) * half);
                addBox(center, half, radius, axisAngle);
                addCircle(center + axis, radius);
                addCircle(center - axis, radius);
            }
        }
        collider._builtScale = transform.LossyScale();
        collider._builtShape = collider.ShapeParameters();
        collider._builtCenter = collider.center;
        collider._builtTrigger = collider.isTrigger;
        collider._builtLayer = collider.layer;
    }

    // The comparison is exact, so a change of these values, however small, replaces the fixtures
    // in the next PullTransforms.
    static bool NeedsRebuild(const Collider& collider) {
        return collider.GetTransform().LossyScale() != collider._builtScale ||
               collider.ShapeParameters() != collider._builtShape ||
               collider.center != collider._builtCenter ||
               collider.isTrigger != collider._builtTrigger ||
               collider.layer != collider._builtLayer;
    }

    void Attach(Collider& collider) {
        PhysicsBody* body = BodyFor(collider);
        collider._body = body;
        if (body != nullptr) {
            BuildFixtures(collider, body->_body, body->GetTransform());
            // ApplyMass may have scaled the mass for earlier fixtures, so it is first worked out
            // anew from all the shapes.
            body->_body->ResetMassData();
            ApplyMass(*body);
        } else {
            // A collider without a body gets a static body of its own.
            b2Body* own = CreateB2Body(b2_staticBody, collider.GetTransform(), true, 0.0f);
            BuildFixtures(collider, own, collider.GetTransform());
        }
    }

    void Detach(Collider& collider) {
        removing = true;
        if (!collider._fixtures.empty()) {
            // Read before the fixtures go, as they are the only link to a collider's own static
            // body.
            b2Body* owner = collider._fixtures.front()->GetBody();
            for (b2Fixture* fixture : collider._fixtures) {
                owner->DestroyFixture(fixture);
            }
            if (collider._body == nullptr) {
                world.DestroyBody(owner);
            } else if (collider._body->_body != nullptr) {
                // Box2D recalculates the mass when a fixture is destroyed, so what remains is
                // scaled to the body's mass again.
                ApplyMass(*collider._body);
            }
        }
        removing = false;
        collider._fixtures.clear();
        collider._body = nullptr;
    }

    // Fixtures have density 1, so Box2D's mass is their total area. Mass and rotational inertia
    // are scaled by one ratio, which keeps the distribution: an area of 4 and a wanted mass of 2
    // give 0.5. The zero check avoids dividing by a missing mass.
    void ApplyMass(PhysicsBody& body) {
        if (body.bodyType != BodyType::Dynamic) {
            return;
        }
        b2MassData data;
        body._body->GetMassData(&data);
        if (data.mass <= 0.0f) {
            return;
        }
        float ratio = std::max(body.mass, 0.0001f) / data.mass;
        data.I *= ratio;
        data.mass *= ratio;
        body._body->SetMassData(&data);
    }

    // Colliders attached to nothing or to a farther body than `body` move onto it. Only those on
    // its object and below can: a level full of colliders costs nothing to a bullet's body.
    void RehomeCollidersUnder(PhysicsBody& body) {
        for (Collider* collider : body.GetObject().GetComponentsInChildren<Collider>(true)) {
            if (collider->_registered && BodyFor(*collider) != collider->_body) {
                Detach(*collider);
                Attach(*collider);
            }
        }
    }

    void PullTransforms() {
        for (PhysicsBody* body : bodies) {
            const Transform& transform = body->GetTransform();
            glm::vec3 position = transform.Position();
            float yaw = YawOf(transform.Rotation());
            // The synced values are what AddBody or the last PushTransforms left behind, so a
            // difference means other code moved the object.
            if (position != body->_syncedPosition || yaw != body->_syncedYaw) {
                body->_body->SetTransform(ToPlane(position), -yaw);
                body->_syncedPosition = position;
                body->_syncedYaw = yaw;
            }
        }
        for (Collider* collider : colliders) {
            if (NeedsRebuild(*collider)) {
                Detach(*collider);
                Attach(*collider);
                continue;
            }
            // No body but some fixtures means a static body of its own, which follows the
            // collider's object here.
            if (collider->_body == nullptr && !collider->_fixtures.empty()) {
                b2Body* own = collider->_fixtures.front()->GetBody();
                const Transform& transform = collider->GetTransform();
                b2Vec2 position = ToPlane(transform.Position());
                float angle = -YawOf(transform.Rotation());
                if (position != own->GetPosition() || angle != own->GetAngle()) {
                    own->SetTransform(position, angle);
                }
            }
        }
    }

    void PushTransforms() {
        for (PhysicsBody* body : bodies) {
            // Kinematic bodies are written back as well, since their velocity moves them.
            if (body->bodyType == BodyType::Static) {
                continue;
            }
            Transform& transform = body->GetTransform();
            b2Vec2 p = body->_body->GetPosition();
            glm::vec3 position = transform.Position();
            position.x = p.x;
            position.z = p.y;
            transform.SetPosition(position);
            if (!body->freezeRotation) {
                float yaw = -body->_body->GetAngle();
                if (std::abs(yaw - YawOf(transform.Rotation())) > 1e-6f) {
                    glm::quat rotation = transform.Rotation();
                    // Taking the old heading out of the rotation leaves pitch and roll, and the
                    // new heading goes on top: an object tilted 10 degrees that turns from yaw 30
                    // to 50 stays tilted 10.
                    glm::quat keepTilt = glm::inverse(YawRotation(YawOf(rotation))) * rotation;
                    transform.SetRotation(YawRotation(yaw) * keepTilt);
                }
            }
            // Read back after writing, so the next PullTransforms compares like with like and does
            // not take this step's result for a move by other code.
            body->_syncedPosition = transform.Position();
            body->_syncedYaw = YawOf(transform.Rotation());
        }
    }

    void Deliver() {
        std::vector<PendingEvent> pending;
        // The swap empties the queue first, so handlers cannot disturb the list being walked and
        // anything queued meanwhile waits for the next delivery.
        pending.swap(events);
        for (const PendingEvent& event : pending) {
            Collider* a = event.a.Get();
            Collider* b = event.b.Get();
            if (a == nullptr || b == nullptr) {
                continue;
            }
            if (event.kind == PendingEvent::Kind::Collision) {
                DeliverCollision(*a, *b, event, 1.0f);
                // Handlers on the first side may have destroyed either collider, so both are
                // looked up again before the second side is told.
                if (event.a.Get() && event.b.Get()) {
                    DeliverCollision(*b, *a, event, -1.0f);
                }
            } else {
                bool enter = event.kind == PendingEvent::Kind::TriggerEnter;
                DeliverTrigger(*a, *b, enter);
                if (event.a.Get() && event.b.Get()) {
                    DeliverTrigger(*b, *a, enter);
                }
            }
        }
    }

    // Handlers on the collider's object and, if elsewhere, on its body's object.
    template <class Handler, class Call>
    void ForHandlers(Collider& self, Call&& call) {
        SceneObject* objects[2] = {
            &self.GetObject(), self.AttachedBody() ? &self.AttachedBody()->GetObject() : nullptr};
        if (objects[1] == objects[0]) {
            objects[1] = nullptr;
        }
        for (SceneObject* object : objects) {
            if (object == nullptr || object->IsDestroyed()) {
                continue;
            }
            for (const auto& component : object->Components()) {
                auto* handler = ComponentCast<Handler>(component.get());
                if (handler != nullptr && component->IsActiveAndEnabled()) {
                    call(*handler);
                }
            }
        }
    }

    void DeliverCollision(Collider& self, Collider& other, const PendingEvent& event,
                          float normalSign) {
        Collision collision;
        collision.collider = Ref<Collider>(&other);
        collision.body = Ref<PhysicsBody>(other.AttachedBody());
        collision.object = Ref<SceneObject>(&other.GetObject());
        float y = self.GetTransform().Position().y;
        collision.point = {event.point.x, y, event.point.y};
        // The recorded normal runs from a to b; the sign -1 turns it for b's side, so each side
        // sees it pointing away from itself.
        collision.normal = glm::vec3(event.normal.x, 0.0f, event.normal.y) * normalSign;
        // Velocities are read at delivery, so they are those after the step, and a side without a
        // body counts as at rest. Moving at (3, 0, 0) against a static collider gives (-3, 0, 0).
        glm::vec3 mine = self.AttachedBody() ? self.AttachedBody()->Velocity() : glm::vec3(0.0f);
        glm::vec3 theirs =
            other.AttachedBody() ? other.AttachedBody()->Velocity() : glm::vec3(0.0f);
        collision.relativeVelocity = theirs - mine;
        ForHandlers<ICollisionHandler>(self, [&](ICollisionHandler& handler) {
            // Caught per handler, so one that throws is logged and the others still get the
            // contact.
            try {
                handler.OnCollisionEnter(collision);
            } catch (const std::exception& error) {
                Log::Error(std::string("OnCollisionEnter on ") + self.GetObject().Path() + ": " +
                           error.what());
            }
        });
    }

    void DeliverTrigger(Collider& self, Collider& other, bool enter) {
        ForHandlers<ITriggerHandler>(self, [&](ITriggerHandler& handler) {
            try {
                if (enter) {
                    handler.OnTriggerEnter(other);
                } else {
                    handler.OnTriggerExit(other);
                }
            } catch (const std::exception& error) {
                Log::Error(std::string(enter ? "OnTriggerEnter" : "OnTriggerExit") + " on " +
                           self.GetObject().Path() + ": " + error.what());
            }
        });
    }
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {
    Current::Add(this);
}

PhysicsWorld::~PhysicsWorld() {
    Current::Remove(this);
}

PhysicsWorld* PhysicsWorld::Current() {
    return Current::Get();
}

void PhysicsWorld::SetLayers(const PhysicsLayers& layers) {
    // One layer must exist, as BuildFixtures falls back to index 0. Fixtures take their masks when
    // built, so colliders already in the world keep theirs until rebuilt.
    _impl->layers.layers =
        layers.layers.empty() ? std::vector<std::string>{"Default"} : layers.layers;
    _impl->layers.ignore = layers.ignore;
}

const PhysicsLayers& PhysicsWorld::Layers() const {
    return _impl->layers;
}

// The order matters: transforms go in before simulating, and handlers run last, when transforms
// are up to date and Box2D accepts new or removed bodies again.
void PhysicsWorld::Step(float dt) {
    _impl->PullTransforms();
    _impl->world.Step(dt, 8, 3);
    _impl->PushTransforms();
    _impl->Deliver();
}

void PhysicsWorld::AddBody(PhysicsBody& body) {
    if (body._body != nullptr) {
        return;
    }
    b2BodyType type = body.bodyType == BodyType::Dynamic     ? b2_dynamicBody
                      : body.bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    body._body =
        _impl->CreateB2Body(type, body.GetTransform(), body.freezeRotation, body.linearDamping);
    body._body->SetLinearVelocity(ToPlane(body._pendingVelocity));
    body._syncedPosition = body.GetTransform().Position();
    body._syncedYaw = YawOf(body.GetTransform().Rotation());
    _impl->bodies.push_back(&body);
    // Comes last because BodyFor passes over a body whose simulated body is not set yet.
    _impl->RehomeCollidersUnder(body);
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
    if (body._body == nullptr) {
        return;
    }
    // Gathered first because Detach clears the link to the body that this search relies on.
    std::vector<Collider*> attached;
    for (Collider* collider : _impl->colliders) {
        if (collider->_body == &body) {
            attached.push_back(collider);
        }
    }
    for (Collider* collider : attached) {
        _impl->Detach(*collider);
    }
    b2Vec2 velocity = body._body->GetLinearVelocity();
    body._pendingVelocity = {velocity.x, 0.0f, velocity.y};
    _impl->removing = true;
    _impl->world.DestroyBody(body._body);
    _impl->removing = false;
    body._body = nullptr;
    std::erase(_impl->bodies, &body);
    // By now the body no longer counts as simulated, so its colliders find a farther body above
    // them or become static.
    for (Collider* collider : attached) {
        _impl->Attach(*collider);
    }
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (std::find(_impl->colliders.begin(), _impl->colliders.end(), &collider) !=
        _impl->colliders.end()) {
        return;
    }
    _impl->colliders.push_back(&collider);
    _impl->Attach(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    auto found = std::find(_impl->colliders.begin(), _impl->colliders.end(), &collider);
    if (found == _impl->colliders.end()) {
        return;
    }
    // Detach leaves the collider list alone, so the iterator is still valid for the erase.
    _impl->Detach(collider);
    _impl->colliders.erase(found);
}

size_t PhysicsWorld::BodyCount() const {
    return _impl->bodies.size();
}
size_t PhysicsWorld::ColliderCount() const {
    return _impl->colliders.size();
}

}  // namespace platform
