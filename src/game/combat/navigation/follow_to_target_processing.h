#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Navigations {

// Walks every following unit on the mesh towards its target's current position, at its speed
// times its multiplier and the carriers' speed upgrade; a unit that has nearly arrived turns
// to face the target. A target that is gone leaves the last destination as it was.
class FollowToTargetProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float MinimumAgentVelocityToRotate = 0.5f;
    static constexpr float MinimumDistanceToTargetToRotate = 1.0f;
    static constexpr float TurnRate = 5.0f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    static float MaxSpeedWithUpgrades(float speed);

private:
    void Follow(platform::ecs::Entity unit);
    void TurnTowards(platform::SceneObject& unit, const glm::vec3& target);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _units = nullptr;
    Core::TimeService* _time = nullptr;
};

}  // namespace Modules::MV::Navigations
