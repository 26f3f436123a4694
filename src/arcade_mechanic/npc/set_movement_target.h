#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Applies the frame's movement-target requests during play: the NPC leaves every waiting line,
// stops counting towards the storage it headed for, and takes the new target when it is alive.
class SetMovementTarget final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void LeaveWaitingLines(platform::ecs::Entity npc);
    void ReleaseTargetedStorage(platform::ecs::Entity npc);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _npcs = nullptr;
    platform::ecs::Filter* _lines = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
