#pragma once

#include "game/combat/ultimates/ultimate_types.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::PlayerAssistants {

// Once per death of an ally: it falls, its collider goes off and it stays down (it neither walks,
// shoots nor heals) until a respawn signal stands it up. Its ultimate's button goes with it.
class AssistantDeathProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void HideUltimateButtons(Ultimates::UltimateType type);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _fallen = nullptr;
    platform::ecs::Filter* _ultimateButtons = nullptr;
};

}  // namespace Modules::MV::PlayerAssistants
