#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::UnlockableZones {

// Tells who steps on and off each unlockable zone's pad, by the pad's collider: an interactor
// inside a pad it is not on yet is signalled to start; one that is on it and has moved clearly
// out (10 % beyond a sphere's radius, or no overlap of bounds for other shapes) is signalled to
// end, so an interactor on the rim does not flicker in and out. Runs only during gameplay.
class ZoneInteractionProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _interactors = nullptr;
    platform::ecs::Filter* _zones = nullptr;
};

}  // namespace Modules::MV::UnlockableZones
