/*
 * Passes an agent's requests on to the crowd of the current navigation world. CrowdFor is the
 * common gate: without a world, or while the agent is inactive or disabled, it gives null, and the
 * request returns false or zero or does nothing. Enabling and disabling go to the world directly,
 * past that gate.
 */
#include "platform/navigation/navigation_agent.h"

#include "platform/navigation/navigation_world.h"

namespace platform {
namespace {

// The crowd of the current run, with the mesh up to date, for an agent taking part in it.
NavigationCrowd* CrowdFor(const NavigationAgent& agent) {
    // Looked up on each call and not kept, so an agent holds no pointer to a world that has ended.
    NavigationWorld* world = NavigationWorld::Current();
    if (world == nullptr || !agent.IsActiveAndEnabled()) {
        return nullptr;
    }
    return &world->Crowd();
}

}  // namespace

bool NavigationAgent::SetDestination(const glm::vec3& point) {
    NavigationCrowd* crowd = CrowdFor(*this);
    return crowd != nullptr && crowd->SetDestination(*this, point);
}

void NavigationAgent::ResetPath() {
    if (NavigationCrowd* crowd = CrowdFor(*this)) {
        crowd->ResetPath(*this);
    }
}

glm::vec3 NavigationAgent::Velocity() const {
    NavigationCrowd* crowd = CrowdFor(*this);
    return crowd != nullptr ? crowd->Velocity(*this) : glm::vec3(0.0f);
}

float NavigationAgent::RemainingDistance() const {
    NavigationCrowd* crowd = CrowdFor(*this);
    return crowd != nullptr ? crowd->RemainingDistance(*this) : 0.0f;
}

bool NavigationAgent::IsOnMesh() const {
    // The slot alone does not decide: without a world, or while disabled, the answer is false
    // whatever _crowdIndex holds.
    return CrowdFor(*this) != nullptr && _crowdIndex >= 0;
}

bool NavigationAgent::Warp(const glm::vec3& point) {
    NavigationCrowd* crowd = CrowdFor(*this);
    return crowd != nullptr && crowd->Warp(*this, point);
}

bool NavigationAgent::HasPathTo(const glm::vec3& point) const {
    NavigationCrowd* crowd = CrowdFor(*this);
    return crowd != nullptr && crowd->HasPathTo(*this, point);
}

void NavigationAgent::OnEnable() {
    // Without a current world nothing is recorded here.
    if (NavigationWorld* world = NavigationWorld::Current()) {
        world->AddAgent(*this);
    }
}

void NavigationAgent::OnDisable() {
    if (NavigationWorld* world = NavigationWorld::Current()) {
        world->RemoveAgent(*this);
    }
}

}  // namespace platform
