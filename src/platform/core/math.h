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

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace platform
