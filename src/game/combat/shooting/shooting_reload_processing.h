#pragma once

#include "core/ecs_host/time_service.h"
#include "game/composition/game_config.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Shooting {

// Counts the weapons' reloading down, slower while an unsafe-zone fight runs (the player's
// weaponReloadMod), and ends it when the time is up.
class ShootingReloadProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _reloading = nullptr;
    platform::ecs::Filter* _unsafeFights = nullptr;
    Core::TimeService* _time = nullptr;
    GameConfig* _config = nullptr;
};

}  // namespace Modules::MV::Shooting
