#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

// Strikes each enemy's target at the enemy's rhythm when it is within reach; the rhythm goes
// on whether or not a blow lands.
class EnemyAttackProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float DistanceThreshold = 0.25f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void TryStrike(platform::ecs::Entity enemy);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _attackers = nullptr;
    Core::TimeService* _time = nullptr;
};

}  // namespace Modules::MV::Enemies
