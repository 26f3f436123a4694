#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::UnsafeZones {

// Back inside an open light (its radius, without the warning distance, so the edge does not
// flicker): the danger is over and the banner goes.
class UnsafeZoneExitProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _zones = nullptr;
    platform::ecs::Filter* _players = nullptr;
    platform::ecs::Filter* _banners = nullptr;
};

}  // namespace Modules::MV::UnsafeZones
