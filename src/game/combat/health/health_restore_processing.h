#pragma once

#include "core/ecs_host/time_service.h"
#include "game/composition/game_config.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Health {

// Regenerates the living units whose fight is over: once HealthRestoringTime has run out, each
// gains the player's regeneration rate per second until it is full.
class HealthRestoreProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _restoring = nullptr;
    Core::TimeService* _time = nullptr;
    GameConfig* _config = nullptr;
};

}  // namespace Modules::MV::Health
