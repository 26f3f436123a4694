/*
 * Produces the world-space triangles that count as ground for one object, taken from its rendered
 * mesh or from a flat rectangle. Enabling and disabling only join and leave the current
 * NavigationWorld, which calls Geometry during a build. Either source can come back empty after
 * reporting why, and the build then treats the surface as having no ground.
 */
#include "platform/navigation/navigation_surface.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "platform/navigation/navigation_world.h"
#include "platform/render/mesh_data.h"
#include "platform/scene/scene_object.h"

namespace platform {

SurfaceGeometry NavigationSurface::Geometry() {
    // When a helper has already reported a problem, it returns no vertices, so the loop below
    // finds nothing and the result stays empty.
    SurfaceGeometry geometry =
        source == NavigationSurfaceSource::Mesh ? MeshGeometry() : AreaGeometry();
    geometry.bounds = BoundsOf(geometry.vertices);
    for (const glm::vec3& vertex : geometry.vertices) {
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y) || !std::isfinite(vertex.z)) {
            Report("its transform is not finite; it adds no ground");
            // One bad vertex discards the whole surface, including the bounds just computed,
            // because those bounds decide which tiles are built.
            return {};
        }
    }
    return geometry;
}

SurfaceGeometry NavigationSurface::MeshGeometry() {
    const auto* renderer = GetObject().GetComponent<MeshRenderer>();
    if (renderer == nullptr) {
        Report("source Mesh needs a MeshRenderer on the same object; it adds no ground");
        return {};
    }
    const glm::mat4& toWorld = GetTransform().LocalToWorld();
    MeshData mesh = BuildMesh(renderer->mesh);
    SurfaceGeometry geometry;
    geometry.vertices.reserve(mesh.vertices.size());
    for (const MeshVertex& vertex : mesh.vertices) {
        // The w of 1 makes the matrix apply the object's translation as well as its rotation and
        // scale.
        geometry.vertices.push_back(glm::vec3(toWorld * glm::vec4(vertex.position, 1.0f)));
    }
    // A mirroring scale turns the winding over; put it back so up-facing faces stay up.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    // Testing i + 2 leaves out an incomplete last triangle and, unlike size() - 2, cannot wrap
    // around when there are fewer than two indices.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        int a = static_cast<int>(mesh.indices[i]);
        int b = static_cast<int>(mesh.indices[i + 1]);
        int c = static_cast<int>(mesh.indices[i + 2]);
        // Swapping the last two corners reverses the facing: with a scale of (-1, 1, 1) the
        // determinant is negative and (a, b, c) is stored as (a, c, b).
        geometry.indices.insert(geometry.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
    return geometry;
}

SurfaceGeometry NavigationSurface::AreaGeometry() {
    // Unlike an obstacle's size, 0 is refused here, as a rectangle without area holds no ground.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0.0f || size.y <= 0.0f) {
        Report(fmt::format("size [{}, {}] must be finite and above 0; it adds no ground", size.x,
                           size.y));
        return {};
    }
    const Transform& transform = GetTransform();
    const float x = size.x * 0.5f;
    const float z = size.y * 0.5f;
    SurfaceGeometry geometry;
    // The corners go round the rectangle in order, so 0-1-2 and 0-2-3 share the diagonal 0-2 and
    // cover it. The default size of 10 by 10 puts them at -5 and 5 on each axis before the
    // transform.
    for (glm::vec3 corner :
         {glm::vec3(-x, 0, -z), glm::vec3(-x, 0, z), glm::vec3(x, 0, z), glm::vec3(x, 0, -z)}) {
        geometry.vertices.push_back(transform.TransformPoint(corner));
    }
    // Both windings: whichever faces up after the object's rotation is the walkable one.
    geometry.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    return geometry;
}

void NavigationSurface::Report(const std::string& problem) {
    // Geometry is asked for at each build, so the flag keeps a lasting problem to one log line per
    // component, whatever the problem is.
    if (!_reported) {
        _reported = true;
        Log::Error(fmt::format("NavigationSurface on {}: {}", GetObject().Path(), problem));
    }
}

void NavigationSurface::OnEnable() {
    if (NavigationWorld* world = NavigationWorld::Current()) {
        world->AddSurface(*this);
    }
}

void NavigationSurface::OnDisable() {
    if (NavigationWorld* world = NavigationWorld::Current()) {
        world->RemoveSurface(*this);
    }
}

}  // namespace platform
