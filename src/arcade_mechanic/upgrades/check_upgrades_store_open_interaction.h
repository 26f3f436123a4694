#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// A closed, unlocked store whose interaction the player completed is asked to open; other
// interactors (carriers, clients) open nothing.
class CheckUpgradesStoreOpenInteraction final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    bool ActivatedByPlayer(platform::ecs::Entity store) const;

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _activatedStores = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
