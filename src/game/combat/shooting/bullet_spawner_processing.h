#pragma once

#include "core/ecs_host/time_service.h"
#include "game/combat/shooting/shooting_components.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Shooting {

// Turns each shot into a bullet: a clone of the weapon's bullet template at the muzzle, flying
// to the ground point the weapon's reach ahead of it. Runs in every state.
class BulletSpawnerProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Spawn(const ShootingUnit& shot);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _shots = nullptr;
    Core::TimeService* _time = nullptr;
};

}  // namespace Modules::MV::Shooting
