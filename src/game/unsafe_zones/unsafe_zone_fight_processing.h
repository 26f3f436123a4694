#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::UnsafeZones {

// While a fight in the dark goes on, the spawners between 8 and 20 units from the player send
// an enemy of one of their kinds every SpawnDelay seconds. The fight is won once the player's
// side has killed as many enemies as rose around the player when it started: movement is free
// again, the dark overlay lifts and the countdown starts afresh if the player stays out of the
// light. (Without this a side that shoots well could never die nor leave.)
class UnsafeZoneFightProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float SPAWN_DISTANCE_MIN = 8.0f;
    static constexpr float SPAWN_DISTANCE_MAX = 20.0f;
    // As many as the jump attack sends (UnsafeZoneFightPrepareProcessing).
    static constexpr int KILLS_TO_WIN = 9;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Feed(const glm::vec3& player);
    void CountKills();
    void Win(platform::ecs::Entity player);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _fighting = nullptr;
    platform::ecs::Filter* _spawners = nullptr;
    platform::ecs::Filter* _fallen = nullptr;
    platform::ecs::Filter* _movingDisabled = nullptr;
    platform::ecs::Filter* _runningWaves = nullptr;
    platform::ecs::Filter* _masks = nullptr;
    Core::TimeService* _time = nullptr;
};

}  // namespace Modules::MV::UnsafeZones
