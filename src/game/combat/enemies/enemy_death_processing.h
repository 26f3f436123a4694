#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

// Once per enemy death: the death counts for every running wave, the body stops and falls, its
// death effect is asked for just before it is removed 4 s later.
class EnemyDeathProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float REMOVE_DELAY = 4.0f;
    static constexpr float DEATH_VFX_DELAY = 3.9f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void CountForWaves();
    void Fall(platform::ecs::Entity enemy);
    void RequestDeathEffect(platform::ecs::Entity enemy);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _dead = nullptr;
    platform::ecs::Filter* _running = nullptr;
};

}  // namespace Modules::MV::Enemies
