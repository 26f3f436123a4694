#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Ultimates {

// The casting effect: a clone of the owner's effect is attached to it when its instant ultimate
// fires and when it starts aiming its area attack.
class UltimateCasterVFXEffector final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _owners = nullptr;
    platform::ecs::Filter* _instant = nullptr;
    platform::ecs::Filter* _aimStarts = nullptr;
};

}  // namespace Modules::MV::Ultimates
