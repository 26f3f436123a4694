// The player's walk under the stick, the scaled zone radius and labels facing the camera.
#include "arcade_fixture.h"

#include "arcade_mechanic/player/moving_unit.h"
#include "arcade_mechanic/player/player_joystick_movement.h"
#include "arcade_mechanic/view/rotate_towards_camera.h"
#include "core/physics_events/physics_events.h"
#include "platform/physics/physics_body.h"
#include "platform/render/render_components.h"
#include "shared/joystick/joystick_components.h"

namespace arcade_tests {
namespace {

// Runs the walking system, the zone radius helper and the camera-facing labels in a small world
// built in code, and checks the resulting transforms and velocities. Walker ties a scene object
// with a physics body to an entity holding the components the walk is expected to need. Stick then
// stores an input and Move runs the system once over the same world, so a test reads the body
// straight afterwards. The remaining tests skip those helpers and work on components placed in the
// active scene, two of them by running whole frames.
class MovementTest : public ArcadeFixture {
protected:
    Entity Walker(float speed) {
        platform::SceneObject& object = Run().Scenes().ActiveScene()->AddRoot(
            std::make_unique<platform::SceneObject>("walker"));
        auto& body = object.AddComponent<platform::PhysicsBody>();
        const Entity entity = world.NewEntity();
        world.Add<Modules::Core::SceneView>(entity).SceneObject =
            platform::Ref<platform::SceneObject>(&object);
        world.Add<Modules::Core::PhysicsBodyComponent>(entity).Body =
            platform::Ref<platform::PhysicsBody>(&body);
        world.Add<MovingUnit>(entity).MaxMovementSpeed = speed;
        world.Add<EmployeeZoneInteractorTag>(entity);
        return entity;
    }
    platform::PhysicsBody& Body(Entity entity) {
        return *world.Get<Modules::Core::PhysicsBodyComponent>(entity).Body;
    }
    // The default-constructed entity is not alive, so the first call creates the joystick and
    // later calls overwrite its input. The world therefore holds one stick at a time, however
    // often a test changes it.
    void Stick(glm::vec2 input) {
        if (!world.IsAlive(joystick)) {
            joystick = world.NewEntity();
        }
        world.GetOrAdd<Modules::Shared::JoystickData>(joystick).Input = input;
    }
    // Each call builds a new group with a new system, so anything that lasts from one move to the
    // next, such as the kept facing, has to live in the world or the scene.
    void Move() {
        platform::ecs::Systems group(world, "move");
        group.Add(std::make_unique<PlayerJoystickMovement>());
        group.Init();
        group.Run();
    }
    Entity joystick;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(MovementTest, TheStickSetsVelocityAndFacingAndReleasingStopsAtOnce) {
    const Entity walker = Walker(4.0f);
    Stick({0.5f, 0.0f});
    Move();
    // Half a stick at speed 4 gives 0.5 * 4 = 2 along x, while the facing below is a full unit
    // vector: the stick's length scales the speed only.
    ExpectNear(Body(walker).Velocity(), {2, 0, 0});
    ExpectNear(Body(walker).GetTransform().Forward(), {1, 0, 0});

    // The stick's y axis drives world z, so -1 at speed 4 becomes a velocity of -4 on z.
    Stick({0.0f, -1.0f});
    Move();
    ExpectNear(Body(walker).Velocity(), {0, 0, -4});
    ExpectNear(Body(walker).GetTransform().Forward(), {0, 0, -1});

    Stick({0.0f, 0.0f});
    Move();
    ExpectNear(Body(walker).Velocity(), {0, 0, 0});
    ExpectNear(Body(walker).GetTransform().Forward(), {0, 0, -1});  // the last facing is kept
}

TEST_F(MovementTest, OnlyEmployeeInteractorsWithAMovingUnitWalk) {
    const Entity walker = Walker(4.0f);
    // The body and MovingUnit stay in place, so a full stick leaving the velocity at zero can only
    // come from the removed tag.
    world.Del<EmployeeZoneInteractorTag>(walker);
    Stick({1.0f, 0.0f});
    Move();
    ExpectNear(Body(walker).Velocity(), {0, 0, 0});
}

TEST_F(MovementTest, TheMovingUnitComponentCopiesTheConfiguredSpeed) {
    dir.Write("configs/walk.json", R"({"type": "MovingUnitConfig", "maximumMovementSpeed": 6.5})");
    platform::SceneObject& object =
        Run().Scenes().ActiveScene()->AddRoot(std::make_unique<platform::SceneObject>("unit"));
    auto& component = object.AddComponent<MovingUnitComponent>();
    // The config has to be set before EntityInit, which copies its speed into the entity's
    // MovingUnit.
    component.movementConfig.asset = Run().GetAssets().LoadConfig<MovingUnitConfig>("configs/walk");
    const Entity entity = world.NewEntity();
    component.EntityInit(entity, world, true);
    EXPECT_FLOAT_EQ(world.Get<MovingUnit>(entity).MaxMovementSpeed, 6.5f);
}

TEST_F(MovementTest, ScaledRadiusUsesTheLargestAbsoluteWorldScale) {
    struct Case {
        float radius;
        glm::vec3 scale;
        float expected;
    };
    // 0.5 times |-3| gives 1.5, so the sign of a mirrored axis is dropped. A zero radius yields
    // the small floor 0.00001 instead of 0, and a uniform scale of 0.5 halves the radius, so
    // scales below 1 are not raised to 1.
    const Case cases[] = {
        {0.5f, {2, -3, 1}, 1.5f}, {0.0f, {1, 1, 1}, 0.00001f}, {1.0f, {0.5f, 0.5f, 0.5f}, 0.5f}};
    for (const Case& test : cases) {
        platform::SceneObject& parent =
            Run().Scenes().ActiveScene()->AddRoot(std::make_unique<platform::SceneObject>("zone"));
        // The scale is split between parent and child: y sits on the parent, x and z on the child.
        // In the first case the child's own largest scale is 2, which would give 1.0; only the
        // combined world scale reaches 1.5.
        parent.GetTransform().SetLocalScale({1, test.scale.y, 1});
        platform::SceneObject& child =
            parent.AddChild(std::make_unique<platform::SceneObject>("collider"));
        child.GetTransform().SetLocalScale({test.scale.x, 1, test.scale.z});
        auto& sphere = child.AddComponent<platform::SphereCollider>();
        sphere.radius = test.radius;
        EXPECT_FLOAT_EQ(PhysicsExtensions::GetScaledRadius(sphere), test.expected);
    }
}

TEST_F(MovementTest, ColliderRefDefaultsToTheCollidersOfItsOwnObject) {
    platform::SceneObject& object =
        Run().Scenes().ActiveScene()->AddRoot(std::make_unique<platform::SceneObject>("zone"));
    auto& sphere = object.AddComponent<platform::SphereCollider>();
    auto& reference = object.AddComponent<ColliderRef>();
    const Entity entity = world.NewEntity();
    // No collider was assigned to the reference, so the one found must come from the object both
    // components share.
    reference.EntityInit(entity, world, true);
    EXPECT_EQ(world.Get<ColliderComponent>(entity).Collider.Get(), &sphere);
}

TEST_F(MovementTest, LabelsFaceTheCameraAndKeepTheirPoseWhenItIsGone) {
    platform::Scene& scene = *Run().Scenes().ActiveScene();
    platform::SceneObject& cameraObject =
        scene.AddRoot(std::make_unique<platform::SceneObject>("camera"));
    cameraObject.AddComponent<platform::Camera>();
    cameraObject.GetTransform().SetPosition({0, 10, -10});
    cameraObject.GetTransform().LookAt({0, 0, 0});
    platform::SceneObject& origin =
        scene.AddRoot(std::make_unique<platform::SceneObject>("origin"));
    origin.GetTransform().SetPosition({3, 1, 0});
    platform::SceneObject& label = scene.AddRoot(std::make_unique<platform::SceneObject>("label"));
    auto& around = label.AddComponent<RotateTowardsCameraAroundPoint>();
    around.rotationOrigin = platform::Ref<platform::SceneObject>(&origin);
    around.distanceOffset = 2.0f;
    Run().Frame(1.0f / 60.0f);

    const glm::vec3 forward = cameraObject.GetTransform().Forward();
    ExpectNear(label.GetTransform().Forward(), forward);
    // The label sits 2 units from the origin object, back against the view direction. With the
    // camera looking along about (0, -0.707, 0.707), that is roughly (3, 2.41, -1.41).
    ExpectNear(label.GetTransform().Position(), glm::vec3(3, 1, 0) - forward * 2.0f);

    const glm::quat rotation = label.GetTransform().Rotation();
    const glm::vec3 position = label.GetTransform().Position();
    Run().Scenes().Destroy(cameraObject);
    // Moving the origin makes the next check meaningful: a label that still followed it without a
    // camera would leave its saved position.
    origin.GetTransform().SetPosition({9, 9, 9});
    Run().Frame(1.0f / 60.0f);
    Run().Frame(1.0f / 60.0f);
    ExpectNear(label.GetTransform().Position(), position);
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(label.GetTransform().Rotation(), rotation)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace arcade_tests
