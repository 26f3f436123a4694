#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::PlayerAssistants {

// Once per death of an ally: it falls, its collider goes off and it stays down (it neither walks,
// shoots nor heals) until a respawn signal stands it up.
class AssistantDeathProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _fallen = nullptr;
};

}  // namespace Modules::MV::PlayerAssistants
