#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Shooting {

// A bullet that entered a volume hits it: a unit with health takes the hit (one a frame), the
// bullet goes and the hit effect shows. Friendly bullets pass through the player and its allies.
class BulletHittingProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Hit(platform::ecs::Entity bullet, platform::ecs::Entity other);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _hits = nullptr;
};

}  // namespace Modules::MV::Shooting
