#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::PlayerAssistants {

// Has every idle ally (not locked away in a closed zone) follow the player at its speed.
class AssistantSearchFollowProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _idle = nullptr;
    platform::ecs::Filter* _players = nullptr;
};

}  // namespace Modules::MV::PlayerAssistants
