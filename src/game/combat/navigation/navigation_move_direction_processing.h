#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Navigations {

// Gives the run animation of every walking unit its agent's velocity.
class NavigationMoveDirectionProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _following = nullptr;
    platform::ecs::Filter* _units = nullptr;
};

}  // namespace Modules::MV::Navigations
