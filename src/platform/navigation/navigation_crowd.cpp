#include "platform/navigation/navigation_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMinCapacity = 32;
// A transform this far (x, z) from where the crowd put it was moved by someone else.
constexpr float kMovedTolerance = 1e-3f;
// A destination this close to the current one is the same destination.
constexpr float kSameDestination = 1e-3f;
// Agents slow down as they come near; this close counts as there even without a stopping distance.
constexpr float kArrivalTolerance = 0.1f;
// A stopped agent pushed this much farther from where it came to rest walks back.
constexpr float kResumeMargin = 0.2f;
// Slower than this, an agent keeps its heading.
constexpr float kTurnSpeed = 0.1f;
constexpr int kRemainingCorners = 8;
// A destination moved at most this far keeps the agent's path, its end shifted.
constexpr float kRetargetShift = 1.0f;

float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

glm::vec3 Vec(const float* v) {
    return {v[0], v[1], v[2]};
}

float YawOf(const glm::quat& rotation) {
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    return std::atan2(forward.x, forward.z);
}

// `from` turned towards `to` by at most `step` radians, the short way round.
float TurnTowards(float from, float to, float step) {
    float delta = std::remainder(to - from, 2.0f * kPi);
    return std::abs(delta) <= step ? to : from + std::copysign(step, delta);
}

bool Usable(float value, float min) {
    return std::isfinite(value) && value >= min;
}

}  // namespace

NavigationCrowd::NavigationCrowd(NavigationMesh& mesh, const NavigationSettings& settings)
    : _mesh(mesh), _settings(settings) {}

NavigationCrowd::~NavigationCrowd() {
    dtFreeCrowd(_crowd);
}

void NavigationCrowd::Add(NavigationAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) != _agents.end()) {
        return;
    }
    _agents.push_back(&agent);
    agent._crowdIndex = -1;
    agent._placementDue = true;
    _placementDue = true;
}

void NavigationCrowd::Remove(NavigationAgent& agent) {
    Leave(agent);
    std::erase(_agents, &agent);
}

void NavigationCrowd::EnsureCrowd() {
    float radius = _settings.agentRadius;
    for (NavigationAgent* agent : _agents) {
        radius = std::max(radius, CheckedRadius(*agent));
    }
    const int needed = static_cast<int>(_agents.size());
    if (_crowd == nullptr || _meshGeneration != _mesh.Generation() || radius > _maxRadius ||
        needed > _capacity) {
        int capacity = static_cast<int>(
            std::bit_ceil(static_cast<unsigned>(std::max({needed, kMinCapacity, _capacity}))));
        Recreate(capacity, std::max(radius, _maxRadius));
    }
}

void NavigationCrowd::Recreate(int capacity, float maxRadius) {
    // Agents on the old crowd go onto the new one where they stood, with their destinations.
    std::vector<std::pair<NavigationAgent*, glm::vec3>> standing;
    for (NavigationAgent* agent : _agents) {
        if (agent->_crowdIndex >= 0) {
            standing.emplace_back(agent, AgentPosition(*agent));
            agent->_crowdIndex = -1;
        }
    }
    dtFreeCrowd(_crowd);
    _placed = 0;
    _crowd = dtAllocCrowd();
    if (_crowd == nullptr || !_crowd->init(capacity, maxRadius, &_mesh.Detour())) {
        throw std::runtime_error("Cannot set up the navigation crowd");
    }
    _capacity = capacity;
    _maxRadius = maxRadius;
    _meshGeneration = _mesh.Generation();

    dtObstacleAvoidanceParams avoidance = *_crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    _crowd->setObstacleAvoidanceParams(0, &avoidance);

    for (auto& [agent, position] : standing) {
        if (Place(*agent, position) && agent->_hasDestination) {
            RequestMove(*agent);
        }
    }
}

std::optional<MeshPoint> NavigationCrowd::StandingPoint(const NavigationAgent& agent,
                                                        const glm::vec3& position) {
    // Walkable ground ends the mesh's agent radius short of edges and obstacles; an agent in
    // that margin still stands on the mesh.
    return _mesh.NearestOnGround(position, StandingReach(agent), _settings.agentHeight);
}

float NavigationCrowd::StandingReach(const NavigationAgent& agent) const {
    return std::max(_settings.agentRadius, CheckedRadius(agent)) + _settings.cellSize;
}

bool NavigationCrowd::Place(NavigationAgent& agent, const glm::vec3& position) {
    std::optional<MeshPoint> point = StandingPoint(agent, position);
    if (!point) {
        return false;
    }
    agent._avoiding = true;
    agent._arrived = false;
    const dtCrowdAgentParams params = Parameters(agent);
    const int index = _crowd->addAgent(&point->position.x, &params);
    if (index < 0) {
        return false;
    }
    if (_crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        _crowd->removeAgent(index);
        return false;
    }
    agent._crowdIndex = index;
    agent._written = agent.GetTransform().Position();
    ++_placed;
    return true;
}

void NavigationCrowd::TryPlace(NavigationAgent& agent) {
    agent._placementDue = false;
    agent._placementTriedAt = agent.GetTransform().Position();
    Place(agent, agent._placementTriedAt);
}

void NavigationCrowd::Leave(NavigationAgent& agent) {
    if (agent._crowdIndex >= 0) {
        _crowd->removeAgent(agent._crowdIndex);
        agent._crowdIndex = -1;
        --_placed;
    }
    agent._hasDestination = false;
    agent._arrived = false;
}

void NavigationCrowd::PlacePending() {
    if (!_placementDue) {
        return;
    }
    _placementDue = false;
    EnsureCrowd();
    for (NavigationAgent* agent : _agents) {
        if (agent->_crowdIndex < 0 && agent->_placementDue) {
            TryPlace(*agent);
        }
    }
}

void NavigationCrowd::OnMeshChanged() {
    EnsureCrowd();
    for (NavigationAgent* agent : _agents) {
        // Agents on the mesh keep their targets: the crowd finds new paths when polygons of
        // theirs were replaced, and looks again for a way to a target it could not reach.
        if (agent->_crowdIndex < 0) {
            agent->_placementDue = true;
            _placementDue = true;
        }
    }
}

void NavigationCrowd::Step(float dt) {
    EnsureCrowd();
    for (NavigationAgent* agent : _agents) {
        if (agent->_crowdIndex < 0) {
            const glm::vec3 position = agent->GetTransform().Position();
            if (agent->_placementDue ||
                GroundDistance(position, agent->_placementTriedAt) > kMovedTolerance) {
                TryPlace(*agent);
            }
            continue;
        }
        FollowMovedTransform(*agent);
        if (agent->_crowdIndex >= 0) {
            ApplyParameters(*agent);
            UpdateArrival(*agent);
        }
    }
    _placementDue = false;
    if (dt > 0.0f) {
        _crowd->update(dt, nullptr);
    }
    for (NavigationAgent* agent : _agents) {
        if (agent->_crowdIndex < 0) {
            continue;
        }
        if (_crowd->getAgent(agent->_crowdIndex)->state == DT_CROWDAGENT_STATE_INVALID) {
            // The ground under it went away: it stays where it is, off the mesh.
            Leave(*agent);
            agent->_placementTriedAt = agent->GetTransform().Position();
            continue;
        }
        WriteBack(*agent, dt);
    }
}

void NavigationCrowd::FollowMovedTransform(NavigationAgent& agent) {
    const glm::vec3 position = agent.GetTransform().Position();
    if (GroundDistance(position, agent._written) <= kMovedTolerance) {
        return;
    }
    std::optional<MeshPoint> point = StandingPoint(agent, position);
    if (!point) {
        Leave(agent);
        agent._placementTriedAt = position;
        return;
    }
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._crowdIndex);
    crowdAgent->corridor.reset(point->polygon, &point->position.x);
    dtVcopy(crowdAgent->npos, &point->position.x);
    crowdAgent->boundary.reset();
    crowdAgent->ncorners = 0;
    agent._written = position;
    if (agent._hasDestination) {
        RequestMove(agent);
    }
}

void NavigationCrowd::ApplyParameters(NavigationAgent& agent) {
    const NavigationAgent::Applied& applied = agent._applied;
    if (applied.speed == agent.speed && applied.acceleration == agent.acceleration &&
        applied.radius == agent.radius && applied.height == agent.height) {
        return;
    }
    const dtCrowdAgentParams params = Parameters(agent);
    _crowd->updateAgentParameters(agent._crowdIndex, &params);
}

void NavigationCrowd::UpdateArrival(NavigationAgent& agent) {
    if (!agent._hasDestination) {
        SetSteering(agent, false, true);
        return;
    }
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    const float stop = StopDistance(agent);
    const float remaining = RemainingDistance(agent);
    if (agent._arrived) {
        // It comes to rest a braking distance on; once the end of its path is farther away
        // than that (the destination moved, or it was pushed), it walks on.
        agent._heldDistance = std::min(agent._heldDistance, remaining);
        if (remaining > std::max(agent._heldDistance, stop) + kResumeMargin) {
            SetSteering(agent, false, true);
        }
        return;
    }
    // Braking ahead of the stop suits a destination that stays; one that moves on (a unit it
    // follows) would only leave the agent behind.
    const float braking = agent._destinationMoved ? 0.0f : BrakingDistance(agent);
    agent._destinationMoved = false;
    if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID && remaining <= stop + braking) {
        // It holds still on its path (the destination, or the nearest point it can reach),
        // keeping the path so a destination that moves on only shifts its end.
        agent._heldDistance = remaining;
        SetSteering(agent, true, false);
        return;
    }
    // Avoidance weighs the mesh's edges too: near the end of its path it would only make the
    // agent creep along an edge it stops at. Others still keep clear of it.
    SetSteering(agent, false, remaining > 2.0f * CheckedRadius(agent));
}

void NavigationCrowd::SetSteering(NavigationAgent& agent, bool holding, bool avoiding) {
    if (agent._arrived != holding || agent._avoiding != avoiding) {
        agent._arrived = holding;
        agent._avoiding = avoiding;
        const dtCrowdAgentParams params = Parameters(agent);
        _crowd->updateAgentParameters(agent._crowdIndex, &params);
    }
}

void NavigationCrowd::RequestMove(NavigationAgent& agent) {
    const glm::vec3 reach(_settings.cellSize * 2.0f, _settings.agentHeight,
                          _settings.cellSize * 2.0f);
    std::optional<MeshPoint> target = _mesh.Nearest(agent._destination, reach);
    if (!target) {
        // Its ground went away; it stops where it is.
        agent._hasDestination = false;
        _crowd->resetMoveTarget(agent._crowdIndex);
        return;
    }
    _crowd->requestMoveTarget(agent._crowdIndex, target->polygon, &target->position.x);
}

void NavigationCrowd::WriteBack(NavigationAgent& agent, float dt) {
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    Transform& transform = agent.GetTransform();
    glm::vec3 position = transform.Position();
    if (position.x != crowdAgent->npos[0] || position.z != crowdAgent->npos[2]) {
        position.x = crowdAgent->npos[0];
        position.z = crowdAgent->npos[2];
        transform.SetPosition(position);
    }
    agent._written = transform.Position();

    const glm::vec2 velocity(crowdAgent->vel[0], crowdAgent->vel[2]);
    if (agent.updateRotation && glm::length(velocity) > kTurnSpeed && dt > 0.0f) {
        const float angularSpeed = Usable(agent.angularSpeed, 0.0f) ? agent.angularSpeed : 0.0f;
        const float step = angularSpeed * kPi / 180.0f * dt;
        const float yaw =
            TurnTowards(YawOf(transform.Rotation()), std::atan2(velocity.x, velocity.y), step);
        transform.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    }
    // A body is moved by its transform at the next physics step; a velocity of its own would
    // carry it away from the agent.
    if (auto* body = agent.GetObject().GetComponent<PhysicsBody>();
        body != nullptr && body->bodyType != BodyType::Static &&
        body->Velocity() != glm::vec3(0.0f)) {
        body->SetVelocity(glm::vec3(0.0f));
    }
}

bool NavigationCrowd::SetDestination(NavigationAgent& agent, const glm::vec3& point) {
    if (agent._crowdIndex < 0) {
        return false;
    }
    std::optional<MeshPoint> target =
        _mesh.NearestForDestination(point, StandingReach(agent), _settings.agentHeight);
    if (!target) {
        return false;
    }
    if (agent._hasDestination &&
        glm::distance(target->position, agent._destination) <= kSameDestination) {
        return true;
    }
    agent._destinationMoved = agent._hasDestination;
    agent._destination = target->position;
    agent._hasDestination = true;
    if (!MoveTargetAlong(agent, target->position)) {
        _crowd->requestMoveTarget(agent._crowdIndex, target->polygon, &target->position.x);
    }
    return true;
}

bool NavigationCrowd::MoveTargetAlong(NavigationAgent& agent, const glm::vec3& target) {
    // A destination that moved a little (a unit chasing another) shifts the end of the path it
    // has, instead of a new path search every frame.
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._crowdIndex);
    if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID || crowdAgent->partial ||
        glm::distance(Vec(crowdAgent->targetPos), target) > kRetargetShift ||
        !crowdAgent->corridor.moveTargetPosition(&target.x, &_mesh.Query(), &_mesh.Filter())) {
        return false;
    }
    const glm::vec3 end = Vec(crowdAgent->corridor.getTarget());
    if (glm::distance(end, target) > kSameDestination) {
        return false;  // something stood in the way: a new search finds the way round
    }
    dtVcopy(crowdAgent->targetPos, &end.x);
    crowdAgent->targetRef = crowdAgent->corridor.getLastPoly();
    return true;
}

void NavigationCrowd::ResetPath(NavigationAgent& agent) {
    agent._hasDestination = false;
    if (agent._crowdIndex >= 0) {
        _crowd->resetMoveTarget(agent._crowdIndex);
        SetSteering(agent, false, true);
    }
}

glm::vec3 NavigationCrowd::Velocity(const NavigationAgent& agent) const {
    if (agent._crowdIndex < 0) {
        return glm::vec3(0.0f);
    }
    const float* velocity = _crowd->getAgent(agent._crowdIndex)->vel;
    return {velocity[0], 0.0f, velocity[2]};
}

float NavigationCrowd::RemainingDistance(const NavigationAgent& agent) {
    if (agent._crowdIndex < 0 || !agent._hasDestination) {
        return 0.0f;
    }
    dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._crowdIndex);
    const glm::vec3 position = Vec(crowdAgent->npos);
    if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return glm::distance(position, agent._destination);  // the path is still being found
    }
    float corners[kRemainingCorners * 3];
    unsigned char flags[kRemainingCorners];
    dtPolyRef polygons[kRemainingCorners];
    const int count = crowdAgent->corridor.findCorners(corners, flags, polygons, kRemainingCorners,
                                                       &_mesh.Query(), &_mesh.Filter());
    float total = 0.0f;
    glm::vec3 previous = position;
    for (int i = 0; i < count; ++i) {
        glm::vec3 corner = Vec(&corners[i * 3]);
        total += glm::distance(previous, corner);
        previous = corner;
    }
    if (count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) == 0) {
        // More corners than were looked at: the rest counts as a straight line.
        total += glm::distance(previous, Vec(crowdAgent->corridor.getTarget()));
    }
    return total;
}

bool NavigationCrowd::Warp(NavigationAgent& agent, const glm::vec3& point) {
    EnsureCrowd();
    std::optional<MeshPoint> target = StandingPoint(agent, point);
    if (!target) {
        return false;
    }
    Leave(agent);
    Transform& transform = agent.GetTransform();
    glm::vec3 position = transform.Position();
    position.x = target->position.x;
    position.z = target->position.z;
    transform.SetPosition(position);
    agent._placementDue = false;
    agent._placementTriedAt = transform.Position();
    return Place(agent, target->position);
}

bool NavigationCrowd::HasPathTo(const NavigationAgent& agent, const glm::vec3& point) {
    if (agent._crowdIndex < 0) {
        return false;
    }
    std::optional<MeshPoint> target = StandingPoint(agent, point);
    if (!target) {
        return false;
    }
    const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._crowdIndex);
    MeshPoint from{crowdAgent->corridor.getFirstPoly(), Vec(crowdAgent->npos)};
    return _mesh.FindPath(from, *target).status == NavigationPathStatus::Complete;
}

glm::vec3 NavigationCrowd::AgentPosition(const NavigationAgent& agent) const {
    return Vec(_crowd->getAgent(agent._crowdIndex)->npos);
}

float NavigationCrowd::StopDistance(NavigationAgent& agent) {
    if (!Usable(agent.stoppingDistance, 0.0f)) {
        if (!agent._reported) {
            agent._reported = true;
            Log::Error(
                fmt::format("NavigationAgent on {}: stoppingDistance {} must be finite and "
                            "not negative; using 0",
                            agent.GetObject().Path(), agent.stoppingDistance));
        }
        return kArrivalTolerance;
    }
    return std::max(agent.stoppingDistance, kArrivalTolerance);
}

float NavigationCrowd::BrakingDistance(const NavigationAgent& agent) const {
    // Without a stopping distance the crowd slows the agent down at the end of its path itself.
    if (!(agent.stoppingDistance > 0.0f) || !(agent._applied.acceleration > 0.0f)) {
        return 0.0f;
    }
    const float* velocity = _crowd->getAgent(agent._crowdIndex)->vel;
    const float speed = glm::length(glm::vec2(velocity[0], velocity[2]));
    return speed * speed / (2.0f * agent._applied.acceleration);
}

float NavigationCrowd::CheckedRadius(const NavigationAgent& agent) {
    return Usable(agent.radius, 0.01f) && agent.radius <= 10.0f ? agent.radius : 0.5f;
}

dtCrowdAgentParams NavigationCrowd::Parameters(NavigationAgent& agent) {
    agent._applied = {agent.speed, agent.acceleration, agent.radius, agent.height};
    const bool usable = Usable(agent.speed, 0.0f) && Usable(agent.acceleration, 0.0f) &&
                        Usable(agent.radius, 0.01f) && agent.radius <= 10.0f &&
                        Usable(agent.height, 0.01f);
    if (!usable && !agent._reported) {
        agent._reported = true;
        Log::Error(fmt::format(
            "NavigationAgent on {}: speed {}, acceleration {}, radius {} and height {} must be "
            "finite, speed and acceleration not negative, radius from 0.01 to 10, height above 0; "
            "the bad ones are replaced",
            agent.GetObject().Path(), agent.speed, agent.acceleration, agent.radius, agent.height));
    }
    dtCrowdAgentParams params{};
    params.radius = CheckedRadius(agent);
    params.height = Usable(agent.height, 0.01f) ? agent.height : 2.0f;
    params.maxSpeed = Usable(agent.speed, 0.0f) && !agent._arrived ? agent.speed : 0.0f;
    params.maxAcceleration = Usable(agent.acceleration, 0.0f) ? agent.acceleration : 0.0f;
    params.collisionQueryRange = params.radius * 8.0f;
    params.pathOptimizationRange = params.radius * 20.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                         (agent._avoiding && !agent._arrived ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    params.separationWeight = 2.0f;
    params.userData = &agent;
    return params;
}

}  // namespace platform
