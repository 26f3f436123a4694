#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::UnlockableZones {

// Lights the circle of every safe zone that opens this frame: grown over time and reported to
// analytics when the player paid for it, at once and unreported when it opened with the level.
class SafeZoneUnlockProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _zones = nullptr;
};

}  // namespace Modules::MV::UnlockableZones
