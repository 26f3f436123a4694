#include "arcade_mechanic/npc/agent_steering.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic::AgentSteering {
namespace {

// Destinations closer than this to the one the agent has are the same place: no new request.
constexpr float kSameDestination = 0.05f;

glm::vec3 Flat(glm::vec3 direction) {
    direction.y = 0.0f;
    return direction;
}

// Turns unit vector `from` towards unit vector `to` by the share `t` of the angle between them.
glm::vec3 SlerpDirection(const glm::vec3& from, const glm::vec3& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    if (angle < 1e-4f) {
        return to;
    }
    if (angle > 3.14159f - 1e-4f) {  // opposite: turn round the up axis
        const glm::vec3 side(-from.z, 0.0f, from.x);
        return glm::normalize(from * std::cos(angle * t) + side * std::sin(angle * t));
    }
    return (from * std::sin((1.0f - t) * angle) + to * std::sin(t * angle)) / std::sin(angle);
}

}  // namespace

bool CanRotate(const platform::NavigationAgent& agent, float minimumDistanceToTarget) {
    return glm::length(agent.Velocity()) < MininimumAgentVelocityToRotate &&
           agent.RemainingDistance() < minimumDistanceToTarget;
}

void RotateToTargetLook(platform::NavigationAgent& agent, glm::vec3 look, float deltaTime) {
    platform::Transform& transform = agent.GetObject().GetTransform();
    look = Flat(look);
    const glm::vec3 forward = Flat(transform.Forward());
    if (glm::length(look) <= 0.00001f || glm::length(forward) <= 0.00001f) {
        return;
    }
    transform.SetForward(
        SlerpDirection(glm::normalize(forward), glm::normalize(look), deltaTime * TurnRate));
}

void Walk(platform::NavigationAgent& agent, const glm::vec3& destination) {
    if (agent.HasDestination() &&
        glm::distance(Flat(agent.Destination()), Flat(destination)) <= kSameDestination) {
        return;
    }
    agent.SetDestination(destination);
}

glm::vec3 LookFromStandPoint(const glm::vec3& standPoint, const glm::vec3& zonePosition) {
    const glm::vec3 towards = zonePosition - standPoint;
    const float length = glm::length(towards);
    return length > 0.00001f ? towards / length : glm::vec3(0.0f);
}

}  // namespace Modules::ArcadeIdleMechanic::AgentSteering
