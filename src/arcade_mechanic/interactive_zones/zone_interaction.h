#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Tells who enters and who leaves each zone, by the zone's collider: an interactor inside a
// zone it is not interacting with is signalled to start; one that is interacting and has moved
// clearly out (10 % beyond a sphere's radius, or no overlap of bounds for other shapes) is
// signalled to end. Runs only during gameplay.
class ZoneInteraction final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    // A reserved source lets in only its occupant and the player.
    bool MayEnter(platform::ecs::Entity zone, platform::ecs::Entity interactor);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _interactors = nullptr;
    platform::ecs::Filter* _zones = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
