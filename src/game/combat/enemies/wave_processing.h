#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

struct Wave;

// Releases the groups of every running wave on time: each group delayStart seconds after the
// previous release, each of its enemies requested at its spawn point after the running delay of
// its group plus up to half a second.
class WaveProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float SPAWN_JITTER = 0.5f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Release(Wave& wave, int group);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _running = nullptr;
    Core::TimeService* _time = nullptr;
    float _prevDelay = 0.0f;
};

}  // namespace Modules::MV::Enemies
