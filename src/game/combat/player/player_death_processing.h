#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Player {

// Once per death of the player: plays the fall, hides the ultimate buttons, marks the player as
// respawning and asks for the respawn 4.5 s later.
class PlayerDeathProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float RESPAWN_DELAY = 4.5f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _dead = nullptr;
};

}  // namespace Modules::MV::Player
