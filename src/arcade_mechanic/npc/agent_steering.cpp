/*
 * Stateless helpers that steer a navigation agent through its destination and its object's
 * transform. LookFromStandPoint yields a direction that RotateToTargetLook can turn towards, and
 * CanRotate tells when the agent is slow and close enough for that.
 */
#include "arcade_mechanic/npc/agent_steering.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic::AgentSteering {
namespace {

// Destinations closer than this to the one the agent has are the same place: no new request.
constexpr float kSameDestination = 0.05f;

glm::vec3 Flat(glm::vec3 direction) {
    direction.y = 0.0f;
    return direction;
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
    // A zero or purely vertical direction is flattened to nothing and cannot be normalised, so the
    // agent keeps its heading.
    if (glm::length(look) <= 0.00001f || glm::length(forward) <= 0.00001f) {
        return;
    }
    // The share applies to the angle still left, so the turn eases out: at 0.02 s per frame it is
    // 0.1, and 90 degrees shrinks to 81, then 72.9.
    transform.SetForward(platform::SlerpDirection(glm::normalize(forward), glm::normalize(look),
                                                  deltaTime * TurnRate));
}

void Walk(platform::NavigationAgent& agent, const glm::vec3& destination) {
    // Height is ignored in this comparison.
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
