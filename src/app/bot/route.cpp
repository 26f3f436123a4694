#include "app/bot/route.h"

namespace app::bot {
namespace {

// How far beyond a circle's rim the way around it passes.
constexpr float kClearance = 0.35f;

bool Holds(const Circle& circle, glm::vec2 point) {
    return glm::distance(circle.centre, point) <= circle.radius;
}

}  // namespace

glm::vec2 Heading(glm::vec2 from, glm::vec2 to, const std::vector<Circle>& avoid) {
    const glm::vec2 way = to - from;
    const float length = glm::length(way);
    if (length < 1e-4f) {
        return glm::vec2(0.0f);
    }
    const glm::vec2 direction = way / length;
    const Circle* nearest = nullptr;
    float nearestAlong = length;
    for (const Circle& circle : avoid) {
        if (Holds(circle, from) || Holds(circle, to)) {
            continue;
        }
        const glm::vec2 toCentre = circle.centre - from;
        const float along = glm::dot(toCentre, direction);
        const float across = glm::length(toCentre - along * direction);
        if (along > 0.0f && along < nearestAlong && across < circle.radius) {
            nearest = &circle;
            nearestAlong = along;
        }
    }
    if (nearest == nullptr) {
        return direction;
    }
    // Close to the rim: walk along it, the way that leads on.
    const glm::vec2 out = from - nearest->centre;
    const float distance = glm::length(out);
    if (distance < nearest->radius + 2.0f * kClearance) {
        glm::vec2 tangent = glm::vec2(-out.y, out.x) / distance;
        return glm::dot(tangent, direction) >= 0.0f ? tangent : -tangent;
    }
    // Further off: make for a point beside the circle, on the side of the straight way (the
    // right-hand side when the way runs through its centre).
    const glm::vec2 closest = from + nearestAlong * direction;
    glm::vec2 side = closest - nearest->centre;
    if (glm::length(side) < 1e-3f) {
        side = glm::vec2(direction.y, -direction.x);
    }
    const glm::vec2 waypoint =
        nearest->centre + glm::normalize(side) * (nearest->radius + kClearance);
    return glm::normalize(waypoint - from);
}

}  // namespace app::bot
