#pragma once

#include "core/ecs_host/time_service.h"
#include "game/composition/game_config.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

struct EnemySpawnSignal;

// Serves enemy requests once their delay has run out: the enemy of the type is made at the
// place and bound (rising out of the ground when asked), as one of the level's entities. A
// place off the walkable ground (beyond a level's fence, in an obstacle) becomes the nearest
// point of the navigation mesh within reach, so the enemy can walk to its fight.
class EnemySpawnProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Spawn(const EnemySpawnSignal& request);
    static glm::vec3 OnWalkableGround(const glm::vec3& place);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _requests = nullptr;
    Core::TimeService* _time = nullptr;
    GameConfig* _config = nullptr;
};

}  // namespace Modules::MV::Enemies
