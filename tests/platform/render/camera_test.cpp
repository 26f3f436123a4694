/*
 * Checks how a camera maps between world and screen, and the geometry of the built-in meshes. The
 * camera tests place a camera through the fixture's MakeCamera, then compare its projected points,
 * rays, planes and matrices with positions worked out by hand or with one another. Where pixels or
 * the aspect ratio matter, the screen size is set on the runtime's input first. The mesh tests
 * need no scene and read the vertex and index lists from BuildMesh as plain data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_data.h"
#include "platform/render/render_components.h"
#include "support/runtime_fixture.h"

namespace platform {
namespace {

class CameraTest : public testing_support::RuntimeFixture {
protected:
    // Euler angles are in degrees. With no rotation the camera looks along +z, and a positive x
    // angle tilts it down.
    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler) {
        SceneObject& object = AddObject("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(QuatFromEuler(euler));
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldPointsMapToScreenPixelsAndBack) {
    Run().GetInput().SetScreenSize({540, 960});
    // From (0, 10, -10) the origin lies along (0, -10, 10), which is 45 degrees down, so it must
    // land mid-screen at (540 / 2, 960 / 2) = (270, 480).
    Camera& camera = MakeCamera({0, 10, -10}, {45, 0, 0});
    EXPECT_EQ(Camera::Main(), &camera);

    glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-2f) << "the camera looks at the origin";
    // The origin is on the view axis, so its depth equals the straight distance, sqrt(10² + 10²).
    EXPECT_NEAR(centre.z, std::sqrt(200.0f), 1e-3f) << "z is the distance in front";
    glm::vec3 right = camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_GT(right.x, centre.x) << "+x is to the right on screen";
    glm::vec3 far = camera.WorldToScreenPoint({0, 0, 5});
    EXPECT_GT(far.y, centre.y) << "farther ahead is higher on screen";

    // Round trip: pixel to ray, ray to the ground plane y = 0, and that point back to a pixel. A
    // ray reaches the ground only if it rises less than 45 degrees above the view axis, which
    // holds for these pixels.
    for (glm::vec2 pixel : {glm::vec2(270, 480), glm::vec2(10, 900), glm::vec2(500, 30)}) {
        Ray ray = camera.ScreenPointToRay(pixel);
        float enter = 0;
        ASSERT_TRUE(Plane(glm::vec3(0, 1, 0), 0.0f).Raycast(ray, enter));
        glm::vec3 back = camera.WorldToScreenPoint(ray.GetPoint(enter));
        EXPECT_NEAR(back.x, pixel.x, 0.05f);
        EXPECT_NEAR(back.y, pixel.y, 0.05f);
    }
}

TEST_F(CameraTest, SideFrustumPlanesFaceInwards) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    auto planes = camera.SideFrustumPlanes();
    const glm::vec3 inside(0, 0, 10);
    // outside[i] is paired with planes[i], so this also fixes the plane order: left, right,
    // bottom, top. Each point is 100 aside at depth 10, about 84 degrees off the axis.
    const glm::vec3 outside[4] = {{-100, 0, 10}, {100, 0, 10}, {0, -100, 10}, {0, 100, 10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(planes[i].GetDistanceToPoint(inside), 0.0f) << i;
        EXPECT_LT(planes[i].GetDistanceToPoint(outside[i]), 0.0f) << i;
    }
}

TEST_F(CameraTest, TheKeptViewProjectionFollowsThePoseTheLensAndTheScreen) {
    Run().GetInput().SetScreenSize({540, 960});
    SceneObject& rig = AddObject("Rig");
    Camera& camera = MakeCamera({0, 10, -10}, {45, 0, 0});
    // The parent lets later cases change the camera's world pose without touching its own
    // transform.
    camera.GetObject().SetParent(&rig);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases share one camera and run in order, so changes add up. Each must differ from the
    // state the previous ones left.
    const std::vector<Case> cases = {
        {"the camera moves",
         [&] {
             camera.GetTransform().SetPosition({1, 9, -10});
         }},
        {"the camera turns",
         [&] {
             camera.GetTransform().SetRotation(QuatFromEuler({40, 5, 0}));
         }},
        {"its parent moves",
         [&] {
             rig.GetTransform().SetPosition({0, 0, 3});
         }},
        {"its parent turns",
         [&] {
             rig.GetTransform().SetRotation(QuatFromEuler({0, 30, 0}));
         }},
        {"the field of view widens", [&] { camera.fieldOfView = 75.0f; }},
        {"the near clip moves", [&] { camera.nearClip = 1.0f; }},
        {"the far clip moves", [&] { camera.farClip = 90.0f; }},
        {"the screen turns",
         [&] {
             Run().GetInput().SetScreenSize({960, 540});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asking before the change makes the camera work out its matrix for the old state, so a
        // stale one would show up below.
        const glm::mat4 before = camera.ViewProjection();
        c.change();
        const glm::mat4 after = camera.ViewProjection();
        EXPECT_NE(after, before);
        // The comparison is exact, without a tolerance. The view is applied first, then the
        // projection.
        EXPECT_EQ(after, camera.ProjectionMatrix() * camera.ViewMatrix());
    }
}

TEST(MeshDataTest, EveryMeshIsClosedOrFlatWithOutwardNormals) {
    const MeshKind kinds[] = {MeshKind::Box,     MeshKind::Sphere, MeshKind::Cylinder,
                              MeshKind::Capsule, MeshKind::Cone,   MeshKind::RoundedBox};
    for (MeshKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        MeshData mesh = BuildMesh(kind);
        // With no indices the loop below would check nothing and pass.
        ASSERT_FALSE(mesh.indices.empty());
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            // Taken as a vector from the mesh's origin, the triangle's centre points outwards.
            glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GT(glm::dot(a.normal, centroid), 0.0f) << "normal faces away from the centre";
            glm::vec3 winding = glm::cross(b.position - a.position, c.position - a.position);
            // Swapping two indices of a triangle flips the sign of this product. A triangle
            // without area gives zero and fails too.
            EXPECT_GT(glm::dot(winding, a.normal), 0.0f) << "winding agrees with the normal";
        }
    }
    // The capsule reaches one unit below its centre, and its vertex list starts at that lowest
    // point.
    EXPECT_NEAR(BuildMesh(MeshKind::Capsule).vertices.front().position.y, -1.0f, 1e-5f);
}

// Colliders and obstacles of a prop are unit boxes scaled like its mesh, so a rounded box must
// fill exactly that box: touching each face, never beyond.
TEST(MeshDataTest, ARoundedBoxFillsTheUnitBoxAndNoMore) {
    MeshData mesh = BuildMesh(MeshKind::RoundedBox);
    // Both start beyond the opposite side of the expected box, so real vertices replace them, and
    // a mesh without vertices fails.
    glm::vec3 low(1.0f), high(-1.0f);
    for (const MeshVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    // Exact comparison works because 0.5 has an exact float value.
    EXPECT_EQ(low, glm::vec3(-0.5f));
    EXPECT_EQ(high, glm::vec3(0.5f));
    // 12 face, 24 edge and 8 corner triangles make 44, or 132 indices.
    EXPECT_EQ(mesh.indices.size(), (6 * 2 + 12 * 2 + 8) * 3u) << "faces, edge strips, corners";
}

}  // namespace
}  // namespace platform
