#pragma once

#include "game/combat/shooting/shooting_components.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Shooting {

// An aimed, reloaded shooter whose target still lives starts its attack animation and fires at
// the animation's shot event (at once without animations), then reloads.
class UnitTryToShootProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    // Called from the unit's animation event, which may come after this system is gone.
    static void Fire(platform::ecs::World& world, const ShootingUnit& shot);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _shooters = nullptr;
};

}  // namespace Modules::MV::Shooting
