/*
 * Blends the tweenable value types without limiting t, so a setter that needs a range must clamp
 * the result.
 */
#include "platform/tween/property_tween.h"

namespace platform {

float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}

glm::vec2 Interpolate(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * t;
}

glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

glm::vec4 Interpolate(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}

// Normalizing keeps rounding in the slerp from passing on a quaternion that is not of unit length.
glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

Color Interpolate(const Color& a, const Color& b, float t) {
    return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t),
            Interpolate(a.a, b.a, t)};
}

}  // namespace platform
