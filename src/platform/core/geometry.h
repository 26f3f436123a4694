#pragma once

#include <glm/glm.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // normalised by the constructor

    Ray() = default;
    Ray(const glm::vec3& from, const glm::vec3& towards);
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The plane of points p with dot(normal, p) + distance == 0.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint);
    Plane(const glm::vec3& inNormal, float inDistance);

    float GetDistanceToPoint(const glm::vec3& point) const;
    // True when the ray hits the plane in front of its origin; `enter` is the distance along
    // the ray (negative when the plane is behind, 0 when the ray is parallel).
    bool Raycast(const Ray& ray, float& enter) const;
};

// Axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    bool Contains(const glm::vec3& point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(const glm::vec3& point);
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);
};

}  // namespace platform
