#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// Scene space: x right, y up, z forward. Euler angles are degrees applied as z, then x, then y
// (rotation = Ry * Rx * Rz), the convention designers know from common editors.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);
// The shortest rotation taking unit vector `from` onto unit vector `to` (half a turn about some
// axis across `from` when they point apart).
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
// Turns unit vector `from` towards unit vector `to` by the share `t` (clamped to 0..1) of the
// angle between them; directions that point apart turn round the up axis.
glm::vec3 SlerpDirection(const glm::vec3& from, const glm::vec3& to, float t);

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace platform
