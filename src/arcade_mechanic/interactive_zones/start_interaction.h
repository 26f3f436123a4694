#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Joins the interactors that entered a zone: they are added to its list and its countdowns
// start (a zone without timers is activated at once). An employee with space for a reservable
// source's kind reserves that source. Runs only during gameplay.
class StartInteraction final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Join(platform::ecs::Entity zone, platform::ecs::Entity interactor);
    void TryReserve(platform::ecs::Entity zone, platform::ecs::Entity interactor);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _zones = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
