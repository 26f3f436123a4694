/*
 * Runs small scenes through the physics simulation and checks movement, contacts, triggers, layers
 * and collider shapes, then a ray against a plane. Make() builds an object with its collider and a
 * ContactProbe before activating it; a test then sets a velocity, advances time with RunFor() and
 * reads the transform and the probe's journal. Blocked and unblocked runs are told apart by how
 * far the unit got.
 */
#include <gtest/gtest.h>

#include "platform/core/geometry.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_body.h"
#include "support/runtime_fixture.h"

namespace platform {
namespace {

// Journals the contacts and trigger events its object receives.
class ContactProbe : public SceneComponent, public ICollisionHandler, public ITriggerHandler {
public:
    // Order of arrival is kept and tests compare the whole list, so a repeated event fails them
    // too.
    std::vector<std::string> events;
    void OnCollisionEnter(const Collision& collision) override {
        events.push_back("hit " + collision.object->Name());
        lastNormal = collision.normal;
    }
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.GetObject().Name());
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("exit " + other.GetObject().Name());
    }
    glm::vec3 lastNormal{0.0f};
};

class PhysicsTest : public testing_support::RuntimeFixture {
protected:
    // An object built while inactive, so its fields are set before it joins the simulation.
    template <class ColliderType>
    SceneObject& Make(const std::string& name, glm::vec3 position, bool withBody,
                      const std::function<void(ColliderType&)>& setUp = {}) {
        SceneObject& object = AddObject(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        if (withBody) {
            object.AddComponent<PhysicsBody>();
        }
        auto& collider = object.AddComponent<ColliderType>();
        if (setUp) {
            setUp(collider);
        }
        object.AddComponent<ContactProbe>();
        object.SetActive(true);
        return object;
    }
    // The added half rounds to the nearest frame at 60 a second: a product of 29.9999 still gives
    // 30 frames instead of 29.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Make() gives each of its objects a probe, so the pointer is valid for those; an object added
    // by hand, like the arm below, has none to read.
    static std::vector<std::string>& Events(SceneObject& object) {
        return object.GetComponent<ContactProbe>()->events;
    }
};

TEST_F(PhysicsTest, VelocityMovesTheTransformOnTheGroundPlane) {
    SceneObject& unit = Make<SphereCollider>("Unit", {0, 2, 0}, true);
    // The upward 5 is dropped: motion stays on the ground plane, and Velocity() reads back 0 for
    // y.
    unit.GetComponent<PhysicsBody>()->SetVelocity({3, 5, -1});
    RunFor(1.0f);
    glm::vec3 position = unit.GetTransform().Position();
    EXPECT_NEAR(position.x, 3.0f, 0.1f);
    EXPECT_NEAR(position.z, -1.0f, 0.05f);
    EXPECT_FLOAT_EQ(position.y, 2.0f) << "height is the transform's own";
    EXPECT_EQ(unit.GetComponent<PhysicsBody>()->Velocity(), glm::vec3(3, 0, -1));
}

TEST_F(PhysicsTest, MovingTheTransformMovesTheBody) {
    SceneObject& unit = Make<SphereCollider>("Unit", {0, 0, 0}, true);
    Frame();
    // Moved after a frame in the simulation, so the body has to take over the new pose instead of
    // writing its old one back.
    unit.GetTransform().SetPosition({10, 0, 10});
    unit.GetTransform().SetRotation(QuatFromEuler({0, 90, 0}));
    unit.GetComponent<PhysicsBody>()->SetVelocity({0, 0, 1});
    RunFor(0.5f);
    EXPECT_NEAR(unit.GetTransform().Position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(unit.GetTransform().Position().z, 10.5f, 0.05f);
    EXPECT_NEAR(unit.GetTransform().EulerAngles().y, 90.0f, 0.01f) << "heading kept";
}

TEST_F(PhysicsTest, BodiesCollideWithStaticCollidersAndBothSidesHear) {
    SceneObject& unit = Make<SphereCollider>("Unit", {0, 0, 0}, true);
    SceneObject& wall = Make<BoxCollider>("Wall", {3, 0, 0}, false, [](BoxCollider& box) {
        box.size = {1, 1, 10};
    });
    unit.GetComponent<PhysicsBody>()->SetVelocity({5, 0, 0});
    RunFor(1.0f);
    EXPECT_EQ(Events(unit), std::vector<std::string>{"hit Wall"});
    EXPECT_EQ(Events(wall), std::vector<std::string>{"hit Unit"});
    // The wall's near face is at 3 - 0.5 = 2.5 and the sphere's radius is 0.5, so the centre stops
    // at 2.0; unhindered it would reach 5.
    EXPECT_LT(unit.GetTransform().Position().x, 2.1f) << "the wall stops it";
    // In the unit's own report the normal points along its motion, towards the wall.
    EXPECT_NEAR(unit.GetComponent<ContactProbe>()->lastNormal.x, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, TriggersReportEntryAndExitAndDoNotBlock) {
    SceneObject& unit = Make<SphereCollider>("Unit", {0, 0, 0}, true);
    SceneObject& zone = Make<SphereCollider>("Zone", {3, 0, 0}, false,
                                             [](SphereCollider& s) { s.isTrigger = true; });
    unit.GetComponent<PhysicsBody>()->SetVelocity({5, 0, 0});
    RunFor(2.0f);
    EXPECT_EQ(Events(zone), (std::vector<std::string>{"enter Unit", "exit Unit"}));
    EXPECT_EQ(Events(unit), (std::vector<std::string>{"enter Zone", "exit Zone"}));
    EXPECT_GT(unit.GetTransform().Position().x, 9.0f);
}

TEST_F(PhysicsTest, LayersFromTheMatrixPassThroughEachOther) {
    dir.Write("configs/physics_layers.json",
              R"({"type": "PhysicsLayers", "layers": ["Default", "Ghost"],
                  "ignore": [{"a": "Ghost", "b": "Default"}]})");
    SceneObject& ghost = Make<SphereCollider>("Ghost", {0, 0, 0}, true,
                                              [](SphereCollider& s) { s.layer = "Ghost"; });
    Make<BoxCollider>("Wall", {3, 0, 0}, false);
    ghost.GetComponent<PhysicsBody>()->SetVelocity({5, 0, 0});
    RunFor(1.0f);
    EXPECT_TRUE(Events(ghost).empty());
    EXPECT_GT(ghost.GetTransform().Position().x, 4.5f);
}

TEST_F(PhysicsTest, DisabledCollidersLeaveTheSimulation) {
    SceneObject& unit = Make<SphereCollider>("Unit", {0, 0, 0}, true);
    SceneObject& wall = Make<BoxCollider>("Wall", {3, 0, 0}, false);
    // Switched off after it has joined, so it has to be taken out again; the one collider counted
    // below is the unit's.
    wall.GetComponent<BoxCollider>()->SetEnabled(false);
    unit.GetComponent<PhysicsBody>()->SetVelocity({5, 0, 0});
    RunFor(1.0f);
    EXPECT_TRUE(Events(unit).empty());
    EXPECT_EQ(Run().Physics().ColliderCount(), 1u);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirParentsBody) {
    SceneObject& unit = Make<SphereCollider>("Unit", {0, 0, 0}, true);
    SceneObject& arm = unit.AddChild(std::make_unique<SceneObject>("Arm"));
    arm.GetTransform().SetLocalPosition({0, 0, 2});
    arm.AddComponent<SphereCollider>();
    EXPECT_EQ(arm.GetComponent<SphereCollider>()->AttachedBody(), unit.GetComponent<PhysicsBody>());
    Make<BoxCollider>("Wall", {0, 0, 4}, false);
    unit.GetComponent<PhysicsBody>()->SetVelocity({0, 0, 2});
    RunFor(1.5f);
    EXPECT_EQ(Events(unit), std::vector<std::string>{"hit Wall"})
        << "the body's object hears its parts";
    // The arm reaches 2.5 ahead of the unit and the wall starts at 3.5, so the unit stops near z =
    // 1; free it would get to 3.
    EXPECT_LT(unit.GetTransform().Position().z, 1.1f);
}

TEST_F(PhysicsTest, ScaledSizesAndBounds) {
    SceneObject& ball = Make<SphereCollider>("Ball", {1, 2, 3}, false);
    ball.GetTransform().SetLocalScale({2, -3, 1});
    // The largest scale counts, whatever its sign: 0.5 * 3 = 1.5.
    EXPECT_FLOAT_EQ(ball.GetComponent<SphereCollider>()->ScaledRadius(), 1.5f);
    ball.GetComponent<SphereCollider>()->radius = 0.0f;
    EXPECT_FLOAT_EQ(ball.GetComponent<SphereCollider>()->ScaledRadius(), 0.00001f);

    SceneObject& box = Make<BoxCollider>("Box", {0, 0, 0}, false, [](BoxCollider& b) {
        b.size = {4, 1, 2};
        b.center = {1, 0, 0};
    });
    // A quarter turn about y takes +x to -z: the centre (1, 0, 0) lands at (0, 0, -1), and the
    // length 4 now runs along z, giving half sizes of 1 and 2 and a z range of -3 to 1.
    box.GetTransform().SetRotation(QuatFromEuler({0, 90, 0}));
    Bounds bounds = box.GetComponent<BoxCollider>()->GetBounds();
    EXPECT_NEAR(bounds.center.z, -1.0f, 1e-4f) << "the centre turns with the object";
    EXPECT_NEAR(bounds.extents.x, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.z, 2.0f, 1e-4f);
    EXPECT_TRUE(bounds.Contains({0.5f, 0.4f, -2.5f}));
    EXPECT_FALSE(bounds.Contains({1.5f, 0.0f, -1.0f}));
}

TEST(GeometryTest, RayAgainstPlane) {
    Plane ground(glm::vec3(0, 1, 0), glm::vec3(0, 0, 0));
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 10.0f);
    // The direction is brought to unit length: (3, -4, 0) / 5 falls 0.8 per unit, and 5 / 0.8 =
    // 6.25.
    EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {3, -4, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 6.25f);
    // A miss still writes enter: the negative distance to the plane behind the ray, or 0 when
    // parallel, so the return value alone tells a hit.
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter)) << "pointing away";
    EXPECT_FLOAT_EQ(enter, -5.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter)) << "parallel";
    EXPECT_FLOAT_EQ(enter, 0.0f);
}

}  // namespace
}  // namespace platform
