#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/navigation_mesh.h"
#include "platform/navigation/navigation_settings.h"

class dtCrowd;
struct dtCrowdAgentParams;

namespace platform {

class NavigationAgent;

// The agents of a run on one DetourCrowd: they steer along their paths, avoid each other and
// the mesh's edges, and move together in one update per frame. An agent stands on the mesh
// (it has a slot in the crowd) or waits off it, untouched, until the mesh reaches it or it is
// moved onto the mesh.
class NavigationCrowd {
public:
    NavigationCrowd(NavigationMesh& mesh, const NavigationSettings& settings);
    ~NavigationCrowd();
    NavigationCrowd(const NavigationCrowd&) = delete;
    NavigationCrowd& operator=(const NavigationCrowd&) = delete;

    void Add(NavigationAgent& agent);
    void Remove(NavigationAgent& agent);
    size_t AgentCount() const { return _agents.size(); }

    // Places the agents that joined since the last chance, where their transforms are.
    void PlacePending();
    // Tiles changed: agents off the mesh try again, agents that had stopped look for a path
    // again (a way to their destination may have opened).
    void OnMeshChanged();
    // One frame: follows transforms that others moved, applies changed agent fields, moves all
    // agents (the crowd update) and writes their positions back to their objects.
    void Step(float dt);

    bool SetDestination(NavigationAgent& agent, const glm::vec3& point);
    void ResetPath(NavigationAgent& agent);
    glm::vec3 Velocity(const NavigationAgent& agent) const;
    float RemainingDistance(const NavigationAgent& agent);
    bool Warp(NavigationAgent& agent, const glm::vec3& point);
    bool HasPathTo(const NavigationAgent& agent, const glm::vec3& point);

private:
    void EnsureCrowd();
    void Recreate(int capacity, float maxRadius);
    bool Place(NavigationAgent& agent, const glm::vec3& position);
    void TryPlace(NavigationAgent& agent);
    void Leave(NavigationAgent& agent);
    void RequestMove(NavigationAgent& agent);
    bool MoveTargetAlong(NavigationAgent& agent, const glm::vec3& target);
    void FollowMovedTransform(NavigationAgent& agent);
    void ApplyParameters(NavigationAgent& agent);
    void UpdateArrival(NavigationAgent& agent);
    // Holding: standing still on its path (no speed); avoiding: steering round others.
    void SetSteering(NavigationAgent& agent, bool holding, bool avoiding);
    void WriteBack(NavigationAgent& agent, float dt);

    dtCrowdAgentParams Parameters(NavigationAgent& agent);
    static float CheckedRadius(const NavigationAgent& agent);
    // How far from the mesh an agent may stand and still be on it.
    float StandingReach(const NavigationAgent& agent) const;
    float StopDistance(NavigationAgent& agent);
    // How far the agent goes at its speed now before it stands still, when it has a stopping
    // distance to stop at.
    float BrakingDistance(const NavigationAgent& agent) const;
    glm::vec3 AgentPosition(const NavigationAgent& agent) const;
    // The mesh point where an agent at `position` stands, if it stands on the mesh at all.
    std::optional<MeshPoint> StandingPoint(const NavigationAgent& agent, const glm::vec3& position);

    NavigationMesh& _mesh;
    const NavigationSettings& _settings;
    dtCrowd* _crowd = nullptr;
    int _capacity = 0;
    float _maxRadius = 0.0f;
    int _meshGeneration = -1;
    int _placed = 0;
    bool _placementDue = false;
    std::vector<NavigationAgent*> _agents;  // in the order they joined, for determinism
};

}  // namespace platform
