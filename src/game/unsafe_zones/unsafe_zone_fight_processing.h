#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::UnsafeZones {

// While a fight in the dark goes on, the spawners between 8 and 20 units from the player send
// an enemy of one of their kinds every SpawnDelay seconds.
class UnsafeZoneFightProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float SPAWN_DISTANCE_MIN = 8.0f;
    static constexpr float SPAWN_DISTANCE_MAX = 20.0f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Feed(const glm::vec3& player);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _fighting = nullptr;
    platform::ecs::Filter* _spawners = nullptr;
    Core::TimeService* _time = nullptr;
};

}  // namespace Modules::MV::UnsafeZones
