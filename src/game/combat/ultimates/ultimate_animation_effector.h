#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Ultimates {

// The casting animation: an owner with one plays it when its instant ultimate fires and when its
// area attack is released.
class UltimateAnimationEffector final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _owners = nullptr;
    platform::ecs::Filter* _instant = nullptr;
    platform::ecs::Filter* _released = nullptr;
};

}  // namespace Modules::MV::Ultimates
