#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV {

// A living player closer to a captive civilian than its rescue radius rescues it: the
// civilian moves on to thanking the player.
class RescueCivilianProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void RescueNear(const glm::vec3& playerPosition);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _civilians = nullptr;
    platform::ecs::Filter* _players = nullptr;
};

}  // namespace Modules::MV
