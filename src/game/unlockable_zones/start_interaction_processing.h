#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::UnlockableZones {

// Puts the interactors that stepped on a pad on its list; the first one starts the pad's
// countdowns (a pad without countdowns is activated at once). Runs only during gameplay.
class StartInteractionProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _zones = nullptr;
};

}  // namespace Modules::MV::UnlockableZones
