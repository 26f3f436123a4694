#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

// Shows every start banner in the frame a wave starts, in any game state.
class StartFightUIProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _started = nullptr;
    platform::ecs::Filter* _views = nullptr;
};

}  // namespace Modules::MV::Enemies
