#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::UnsafeZones {

// Counts down the grace time outside the light; when it is over the fight starts: the player
// is held, the screen darkens and nine slow enemies burst out of the ground around it, one after
// another.
class UnsafeZoneFightPrepareProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float SPAWN_JUMP_DISTANCE = 2.6f;
    static constexpr int JUMP_ATTACK_ENEMIES = 9;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void StartFight(platform::ecs::Entity player);
    void JumpAttack(const glm::vec3& around);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _players = nullptr;
    platform::ecs::Filter* _masks = nullptr;
    Core::TimeService* _time = nullptr;
};

// A fight's enemy request; a delay of exactly 0 becomes a random one under half a second.
void RequestFightEnemy(platform::ecs::World& world, int type, const glm::vec3& position,
                       float delay, bool underground);

}  // namespace Modules::MV::UnsafeZones
