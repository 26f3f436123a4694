#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::UnlockableZones {

// Counts down every live interactor on every running pad by the frame time; when a countdown
// runs out a payment is due for that interactor and the countdown starts again from its
// period: the player's interaction time shortened by its interaction-speed upgrade, -1 (every
// frame) for anyone else. Runs only during gameplay and not while a next level is entered.
class InteractionTimerProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    float ActivationTime(platform::ecs::Entity interactor, float playerTime) const;

    platform::ecs::World* _world = nullptr;
    Core::TimeService* _time = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _nextLevel = nullptr;
    platform::ecs::Filter* _zones = nullptr;
};

}  // namespace Modules::MV::UnlockableZones
