/*
 * Checks how local positions, turns and scales combine into world values down a chain of scene
 * objects, and how setting a world value or changing parent works backwards to a local one. The
 * first three tests share a three-level chain whose root is moved, turned and scaled, so that a
 * mistake in the order of those steps changes the result. Results are compared within a tolerance,
 * since they pass through float arithmetic. The last test covers paths through the object tree.
 */
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Fixture {
    SceneObject root{"root"};
    SceneObject* child = nullptr;
    SceneObject* grandChild = nullptr;

    Fixture() {
        child = &root.AddChild(std::make_unique<SceneObject>("child"));
        grandChild = &child->AddChild(std::make_unique<SceneObject>("grandChild"));
        root.GetTransform().SetLocalPosition({10, 0, 0});
        root.GetTransform().SetLocalRotation(QuatFromEuler({0, 90, 0}));
        root.GetTransform().SetLocalScale(glm::vec3(2.0f));
        child->GetTransform().SetLocalPosition({0, 0, 1});
        grandChild->GetTransform().SetLocalPosition({1, 0, 0});
    }
};

TEST(TransformTest, WorldPoseComposesDownTheHierarchy) {
    Fixture f;
    // Root turned 90 degrees about up: its forward (+z) points along +x, scaled by 2.
    ExpectNear(f.child->GetTransform().Position(), {12, 0, 0});
    // The child sits at (12, 0, 0); the turn sends local +x to world -z, and the root's scale
    // makes the step of 1 into 2.
    ExpectNear(f.grandChild->GetTransform().Position(), {12, 0, -2});
    ExpectNear(f.grandChild->GetTransform().LossyScale(), glm::vec3(2.0f));
    ExpectNear(f.child->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(f.child->GetTransform().Right(), {0, 0, -1});
    ExpectNear(f.child->GetTransform().Up(), {0, 1, 0});
}

TEST(TransformTest, ChangingAnAncestorMovesCachedDescendants) {
    Fixture f;
    ExpectNear(f.grandChild->GetTransform().Position(), {12, 0, -2});  // cache filled
    f.root.GetTransform().SetLocalPosition({0, 5, 0});
    // Only the root moved, by (-10, 5, 0), and the position read before the change must not be
    // returned.
    ExpectNear(f.grandChild->GetTransform().Position(), {2, 5, -2});
    f.root.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    ExpectNear(f.grandChild->GetTransform().Position(), {2, 5, 2});
}

TEST(TransformTest, SettingWorldValuesUnderAParent) {
    Fixture f;
    // The parent is at (12, 0, 0), turned by 90 degrees and scaled by 2, so this world point
    // amounts to the local position (-2.5, 2, -4.5).
    f.grandChild->GetTransform().SetPosition({3, 4, 5});
    ExpectNear(f.grandChild->GetTransform().Position(), {3, 4, 5});
    glm::quat target = QuatFromEuler({0, 30, 0});
    f.grandChild->GetTransform().SetRotation(target);
    ExpectNear(f.grandChild->GetTransform().EulerAngles(), {0, 30, 0}, 1e-3f);
    ExpectNear(f.grandChild->GetTransform().InverseTransformPoint(
                   f.grandChild->GetTransform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    SceneObject a("a");
    SceneObject& moving = a.AddChild(std::make_unique<SceneObject>("moving"));
    SceneObject& b = a.AddChild(std::make_unique<SceneObject>("b"));
    b.GetTransform().SetLocalPosition({5, 0, 0});
    b.GetTransform().SetLocalScale(glm::vec3(2.0f));
    moving.GetTransform().SetLocalPosition({1, 1, 1});

    // Keeping the world pose under b gives the local position ((1 - 5) / 2, 1 / 2, 1 / 2) = (-2,
    // 0.5, 0.5). The move with false below carries that local position over unchanged.
    moving.SetParent(&b, true);
    EXPECT_EQ(moving.Parent(), &b);
    ExpectNear(moving.GetTransform().Position(), {1, 1, 1});
    ExpectNear(moving.GetTransform().LossyScale(), glm::vec3(1.0f));

    moving.SetParent(&a, false);
    ExpectNear(moving.GetTransform().LocalPosition(), {-2, 0.5f, 0.5f});
    EXPECT_THROW(a.SetParent(&moving), std::logic_error) << "no cycles";
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    // Angles are compared one by one, so a negative turn is written as 270 or 350; an equal
    // rotation given as -90 or -10 would fail.
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 0}, {350, 10, 80}};
    for (const glm::vec3& euler : cases) {
        SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
        ExpectNear(EulerFromQuat(QuatFromEuler(euler)), euler, 1e-2f);
    }
}

TEST(TransformTest, LookAtTurnsForwardToTheTarget) {
    SceneObject object("eye");
    // The position must be set first, since the direction to the target is taken from it: (1, 0,
    // 5) lies along +z from here and (5, 0, 1) along +x.
    object.GetTransform().SetPosition({1, 0, 1});
    object.GetTransform().LookAt({1, 0, 5});
    ExpectNear(object.GetTransform().Forward(), {0, 0, 1});
    object.GetTransform().LookAt({5, 0, 1});
    ExpectNear(object.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(object.GetTransform().Up(), {0, 1, 0});
}

TEST(SceneObjectTest, FindByPathAndPaths) {
    SceneObject root("root");
    SceneObject& body = root.AddChild(std::make_unique<SceneObject>("Body"));
    SceneObject& gun = body.AddChild(std::make_unique<SceneObject>("Gun"));
    EXPECT_EQ(root.Find("Body/Gun"), &gun);
    EXPECT_EQ(root.Find("."), &root);
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.Find("Body/Nope"), nullptr);
    // Path includes the starting object's own name, while Find begins with its children, so the
    // two strings differ by the leading root.
    EXPECT_EQ(gun.Path(), "root/Body/Gun");
}

}  // namespace
}  // namespace platform
