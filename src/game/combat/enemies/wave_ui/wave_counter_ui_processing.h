#pragma once

#include <vector>

#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

class WaveCounterUI;

// Drives the wave counters during play: a started wave shows its groups, progress updates the
// released groups and the kills, an ended wave hides the counters.
class WaveCounterUIProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    // The live counters.
    std::vector<WaveCounterUI*> Views() const;

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _started = nullptr;
    platform::ecs::Filter* _progress = nullptr;
    platform::ecs::Filter* _completed = nullptr;
    platform::ecs::Filter* _running = nullptr;
    platform::ecs::Filter* _views = nullptr;
};

}  // namespace Modules::MV::Enemies
