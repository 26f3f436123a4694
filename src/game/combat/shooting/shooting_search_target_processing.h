#pragma once

#include <glm/gtc/quaternion.hpp>

#include "core/ecs_host/time_service.h"
#include "game/composition/game_config.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Shooting {

// Each living shooter takes the nearest living enemy within its weapon's reach as its target and
// turns towards it; it is aimed (UnitIsAimed) once its facing was within one degree of the
// target's direction at the start of the turn.
class ShootingSearchTargetProcessing final : public platform::ecs::IRunSystem,
                                             public platform::ecs::IInitSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;
    void Run() override;

private:
    // Turns the shooter towards the target; true when it was aimed before this turn.
    bool TurnTowards(platform::ecs::Entity shooter, const glm::vec3& direction);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _shooters = nullptr;
    platform::ecs::Filter* _enemies = nullptr;
    Core::TimeService* _time = nullptr;
    GameConfig* _config = nullptr;
    float _aimRotateSpeed = 0.0f;
};

}  // namespace Modules::MV::Shooting
