/*
 * Draws numbers and evenly spread points from one seeded engine. Draws advance that shared state,
 * so repeating a run takes the same seed and the same order of calls.
 */
#include "platform/core/random.h"

#include <cmath>

namespace platform {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    std::uniform_int_distribution<int> distribution(min, maxExclusive - 1);
    return distribution(_engine);
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    // The distribution excludes its upper bound, so the bound moves one float step up to make max
    // reachable.
    std::uniform_real_distribution<float> distribution(min, std::nextafter(max, max + 1.0f));
    return std::min(distribution(_engine), max);
}

glm::vec2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 6.2831853f);
    // The square root evens out the area: half the radius holds a quarter of the disc, and a draw
    // of 0.25 gives 0.5.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 Random::OnUnitSphere() {
    // Slices of equal height cover equal areas of a sphere, so an even z spreads points evenly.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, hence the cube root.
    return OnUnitSphere() * std::cbrt(Value());
}

}  // namespace platform
