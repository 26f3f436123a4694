#pragma once

#include "core/ecs_host/time_service.h"
#include "game/composition/game_config.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Shooting {

// Moves every bullet along its path, its height following the player's weapon's flight curve,
// and removes it once its flight time is over. Runs in every state.
class BulletFlyProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _bullets = nullptr;
    Core::TimeService* _time = nullptr;
    GameConfig* _config = nullptr;
};

}  // namespace Modules::MV::Shooting
