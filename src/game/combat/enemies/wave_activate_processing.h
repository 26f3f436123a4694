#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

// Starts a wave when the player enters its trigger volume: movement stops, the prespawned
// enemies come alive within half a second of real time, and the start is announced.
class WaveActivateProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float PRESPAWN_DELAY_MAX = 0.5f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Activate(platform::ecs::Entity waveEntity);
    void WakePrespawned(struct Wave& wave);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _entered = nullptr;
};

}  // namespace Modules::MV::Enemies
