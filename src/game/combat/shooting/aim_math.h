#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Modules::MV::Shooting {

// The rotation whose forward axis (+z) points along `direction` with world up kept up; the
// direction must not be zero.
inline glm::quat LookRotation(const glm::vec3& direction) {
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (std::abs(glm::dot(forward, up)) > 0.9999f) {
        up = std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

// The angle between two rotations in degrees; 0 for rotations equal within float tolerance.
inline float AngleDegrees(const glm::quat& a, const glm::quat& b) {
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    if (dot > 1.0f - 1e-6f) {
        return 0.0f;
    }
    return glm::degrees(2.0f * std::acos(dot));
}

}  // namespace Modules::MV::Shooting
