#pragma once

#include <vector>

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Creates the carriers that are bought but not there yet: all of them when a level has just been
// spawned, and the new ones in the frame any upgrade is completed (a purchase of the carrier
// count shows its carrier at once).
class SpawnCarriers final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void TrySpawnCarriers();

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _spawners = nullptr;
    platform::ecs::Filter* _levelSpawned = nullptr;
    platform::ecs::Filter* _nextLevel = nullptr;
    platform::ecs::Filter* _completed = nullptr;
    std::vector<platform::ecs::Entity> _members;
};

}  // namespace Modules::ArcadeIdleMechanic
