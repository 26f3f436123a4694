#pragma once

#include "arcade_mechanic/npc/agent_steering.h"
#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

struct Navigation;

// During play, walks every carrier with a target towards the target's carrier stand point (or
// the target itself), at its speed raised by the carrier interaction-speed upgrade in percent,
// and turns it to face the zone once it stands there.
class MoveCarrierToTarget final : public platform::ecs::IRunSystem {
public:
    static constexpr float MininimumAgentVelocityToRotate =
        AgentSteering::MininimumAgentVelocityToRotate;

    static float MaxSpeedWithUpgrades(float maxSpeedWithoutUpgrades);

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void MoveToTarget(const Navigation& navigation, platform::ecs::Entity target);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    Core::TimeService* _time = nullptr;
    const float MinimumDistanceToTargetToRotate = 1.0f;
};

}  // namespace Modules::ArcadeIdleMechanic
