#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "arcade_mechanic/npc/agent_steering.h"
#include "arcade_mechanic/npc/clients/clients_config.h"
#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"
#include "platform/navigation/navigation_agent.h"

namespace Modules::ArcadeIdleMechanic {

struct Navigation;

// During play, walks every client towards its target on the navigation mesh. Fetching and paying
// clients are handled nearest first: the nearest reserves a free zone that can serve it and walks
// to its stand point; the others queue in the zone's waiting line until it frees. Clients
// carrying a drop or a payment, or leaving, walk straight to their target.
class MoveClientToTarget final : public platform::ecs::IRunSystem {
public:
    static constexpr float MininimumAgentVelocityToRotate =
        AgentSteering::MininimumAgentVelocityToRotate;

    explicit MoveClientToTarget(const ClientsConfig& config) : _config(config) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    struct ClientDistance {
        int ClientIdx = 0;
        float Distance = 0.0f;
    };

    void MoveNearestFirst(platform::ecs::Filter& clients, bool testLineRank);
    void SortByDistancesToTargets(const std::vector<platform::ecs::Entity>& clients);
    void MoveOrQueue(platform::ecs::Entity client, bool testLineRank);
    void Queue(platform::ecs::Entity target, platform::ecs::Entity client);

    bool IsResourceAvailable(platform::ecs::Entity target, platform::ecs::Entity client);
    bool NotFirstInWaitingLineForThisTarget(platform::ecs::Entity client,
                                            platform::ecs::Entity target);
    void RemoveClientFromWaitingLine(platform::ecs::Entity target, platform::ecs::Entity client);
    void MoveClientInWaitingLine(platform::ecs::Entity target, platform::ecs::Entity client,
                                 platform::NavigationAgent& agent);
    void MoveClientToTargetPosition(const Navigation& navigation, platform::ecs::Entity target);
    void TryOccupyTargetByClient(platform::ecs::Entity target, platform::ecs::Entity client);
    void RemoveOccupationOfOtherZonesByClient(platform::ecs::Entity target,
                                              platform::ecs::Entity client);
    bool CanRotate(const platform::NavigationAgent& agent) const;
    void RotateToTargetLook(platform::NavigationAgent& agent, glm::vec3 look);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gathering = nullptr;
    platform::ecs::Filter* _paying = nullptr;
    platform::ecs::Filter* _others = nullptr;
    platform::ecs::Filter* _occupiedZones = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    Core::TimeService* _time = nullptr;
    const ClientsConfig& _config;
    const float MinimumDistanceToTargetToRotate = 1.0f;
    std::vector<ClientDistance> _clientsSortedByDistance;
    std::vector<platform::ecs::Entity> _members;
    std::vector<platform::ecs::Entity> _occupied;
};

}  // namespace Modules::ArcadeIdleMechanic
