/*
 * Converts between Euler angles and quaternions, and turns one direction towards another.
 * QuatFromEuler and EulerFromQuat must share one axis order, or angles would not survive a round
 * trip. The other conversions branch off where their general formula breaks down, such as opposite
 * directions.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace platform {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, kRight);
    glm::quat qy = glm::angleAxis(r.y, kUp);
    glm::quat qz = glm::angleAxis(r.z, kForward);
    return glm::normalize(qy * qx * qz);
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const float cosine = glm::dot(from, to);
    // Opposite vectors have a cross product near zero, so the axis is built from x instead, or
    // from y when `from` itself lies along x.
    if (cosine < -0.999999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-6f) {
            axis = glm::cross(glm::vec3(0, 1, 0), from);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::cross(from, to);
    // This is the half-angle quaternion before scaling: for a quarter turn w is 1 and the axis has
    // length 1, which normalises to w = 0.707, the cosine of 45 degrees.
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm is column-major: m[column][row].
    float m12 = m[2][1];
    // This element is minus the sine of x; the clamp stops rounding from pushing asin out of its
    // domain.
    float x = std::asin(glm::clamp(-m12, -1.0f, 1.0f));
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(m12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis, so z stays 0 and y
        // carries the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] < 0.0f) {
            degrees[i] += 360.0f;
        }
        // Brings a result just under 360 back to 0, so a tiny negative rounding error does not
        // read as a full turn.
        if (degrees[i] >= 359.9995f) {
            degrees[i] = 0.0f;
        }
    }
    return degrees;
}

glm::vec3 SlerpDirection(const glm::vec3& from, const glm::vec3& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    // Nearly equal directions would make the division by sin(angle) below blow up.
    if (angle < 1e-4f) {
        return to;
    }
    if (angle > 3.14159f - 1e-4f) {  // opposite: turn round the up axis
        // A horizontal `from` turned a quarter round the up axis: forward (0, 0, 1) gives (-1, 0,
        // 0), which is where t = 0.5 ends.
        const glm::vec3 side(-from.z, 0.0f, from.x);
        return glm::normalize(from * std::cos(angle * t) + side * std::sin(angle * t));
    }
    return (from * std::sin((1.0f - t) * angle) + to * std::sin(t * angle)) / std::sin(angle);
}

}  // namespace platform
