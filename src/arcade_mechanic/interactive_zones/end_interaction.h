#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Takes out of a zone's list the interactor that left it and every interactor that failed its
// conditions, with their countdowns and reservations; the zone's timers stop when nobody is
// left. Interactors that no longer exist stay in the list, where everything skips them.
class EndInteraction final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Remove(platform::ecs::Entity zone, platform::ecs::Entity interactor);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _ended = nullptr;
    platform::ecs::Filter* _blocked = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
