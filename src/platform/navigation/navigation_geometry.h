#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/geometry.h"

namespace platform {

// Walkable triangles in world space; faces that look up are wound counter-clockwise seen from
// above (the normal of (b - a) x (c - a) points up).
struct SurfaceGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    Bounds bounds;

    bool Empty() const { return indices.empty(); }
};

// A blocking volume: a convex footprint on the ground plane (x, z) between two heights.
struct ObstacleVolume {
    std::vector<glm::vec2> outline;
    float bottom = 0.0f;
    float top = 0.0f;
    Bounds bounds;

    bool Empty() const { return outline.size() < 3; }
};

// What one build of the navigation mesh reads.
struct NavigationInput {
    std::vector<SurfaceGeometry> surfaces;
    std::vector<ObstacleVolume> obstacles;
};

// The box around `points` (a zero box at the origin when there are none).
Bounds BoundsOf(const std::vector<glm::vec3>& points);
// The convex hull of `points`, counter-clockwise; duplicates and collinear points dropped.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);
// Whether two boxes overlap on the ground plane (x, z), each grown by `margin`.
bool OverlapOnGround(const Bounds& a, const Bounds& b, float margin);

}  // namespace platform
