#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Player {

// Serves respawn requests once their delay has run out: the running waves are reset and the
// enemies cleared, the player stands up with full health at the nearest respawn point of an
// opened zone (or where the level started), movement is free again, the assistants gather
// around it, and the round counts as failed.
class PlayerRespawnProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float NO_POINT_DISTANCE = 9999.0f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    // The world position of the nearest respawn point of an opened zone; none without one.
    std::optional<glm::vec3> NearestRespawnPoint(const glm::vec3& from) const;

private:
    void Respawn();
    void ClearEnemies();
    void RespawnPlayer(platform::ecs::Entity player);
    void MoveTo(platform::ecs::Entity player, platform::SceneObject& object,
                const glm::vec3& position);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _signals = nullptr;
    platform::ecs::Filter* _players = nullptr;
    platform::ecs::Filter* _respawnPoints = nullptr;
    platform::ecs::Filter* _movingDisabled = nullptr;
    platform::ecs::Filter* _livingEnemies = nullptr;
    platform::ecs::Filter* _enemyRequests = nullptr;
    platform::ecs::Filter* _masks = nullptr;
    Core::TimeService* _time = nullptr;
    mutable bool _findedSpawn = false;
};

}  // namespace Modules::MV::Player
