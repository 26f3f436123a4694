/*
 * Implements rays, planes and axis-aligned boxes for hit and overlap tests. Constructors normalise
 * directions and plane normals, so the dot products in Plane read directly as distances. Box tests
 * compare the corners derived from centre and half size.
 */
#include "platform/core/geometry.h"

#include <cmath>

namespace platform {

Ray::Ray(const glm::vec3& from, const glm::vec3& towards) : origin(from) {
    float length = glm::length(towards);
    // A zero vector has no direction, so it becomes +z instead of dividing by zero.
    direction = length > 0.0f ? towards / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

// The distance uses the already normalised member, which is declared first: normal (0, 2, 0)
// through (0, 3, 0) gives -3, not -6.
Plane::Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
    : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}

Plane::Plane(const glm::vec3& inNormal, float inDistance)
    : normal(glm::normalize(inNormal)), distance(inDistance) {}

float Plane::GetDistanceToPoint(const glm::vec3& point) const {
    return glm::dot(normal, point) + distance;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float facing = glm::dot(ray.direction, normal);
    float along = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(facing) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    // From height 5 looking straight down at the plane y = 0, along and facing are -5 and -1, so
    // enter is 5.
    enter = along / facing;
    return enter > 0.0f;
}

bool Bounds::Contains(const glm::vec3& point) const {
    glm::vec3 min = Min();
    glm::vec3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
           point.z >= min.z && point.z <= max.z;
}

// Boxes that merely touch count as intersecting.
bool Bounds::Intersects(const Bounds& other) const {
    glm::vec3 aMin = Min(), aMax = Max(), bMin = other.Min(), bMax = other.Max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y &&
           aMin.z <= bMax.z && aMax.z >= bMin.z;
}

// The box only grows, so one that starts at its default keeps the origin inside.
void Bounds::Encapsulate(const glm::vec3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

}  // namespace platform
