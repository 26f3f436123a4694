#pragma once

#include <glm/glm.hpp>

#include "platform/navigation/navigation_agent.h"

namespace Modules::ArcadeIdleMechanic::AgentSteering {

// Below this speed (units per second) an agent that is nearly there may turn on the spot.
constexpr float MininimumAgentVelocityToRotate = 0.5f;
// How fast a standing agent turns towards its look direction: share of the angle per second.
constexpr float TurnRate = 5.0f;

// The agent is slow and within `minimumDistanceToTarget` of its destination.
bool CanRotate(const platform::NavigationAgent& agent, float minimumDistanceToTarget);

// Turns the agent's flat forward towards the flat `look` by delta time × TurnRate of the angle.
void RotateToTargetLook(platform::NavigationAgent& agent, glm::vec3 look, float deltaTime);

// Sends the agent to `destination` unless it already walks to (nearly) the same point, so a
// request every frame does not restart its path.
void Walk(platform::NavigationAgent& agent, const glm::vec3& destination);

// The unit direction from a stand point to the zone it serves; zero when they coincide.
glm::vec3 LookFromStandPoint(const glm::vec3& standPoint, const glm::vec3& zonePosition);

}  // namespace Modules::ArcadeIdleMechanic::AgentSteering
