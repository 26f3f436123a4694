#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// An open store is asked to close when the player walks out of it, and when the round ends
// (a restart-round, round-completed or round-failed state exists). Those states are entered by
// the game layer, which runs after this group, so the check looks for the state itself rather
// than its entry: a store open at the round's end closes in this group's next run.
class CheckUpgradesStoreClose final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    bool RoundEnded() const;

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _leftStores = nullptr;
    platform::ecs::Filter* _openStores = nullptr;
    platform::ecs::Filter* _restart = nullptr;
    platform::ecs::Filter* _completed = nullptr;
    platform::ecs::Filter* _failed = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
