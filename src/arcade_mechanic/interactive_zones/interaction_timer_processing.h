#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Counts down every live interactor of every running zone by the frame time; when a countdown
// runs out the zone is activated for that interactor and the countdown starts again from its
// period. At most one activation per interactor and frame; time beyond 0 is not carried over.
// Runs only during gameplay and not while a next level is being entered.
class InteractionTimerProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    Core::TimeService* _time = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _nextLevel = nullptr;
    platform::ecs::Filter* _zones = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
