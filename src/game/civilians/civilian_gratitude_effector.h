#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV {

// A civilian that has just been rescued plays its thank-you animation.
class CivilianGratitudeEffector final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _civilians = nullptr;
};

}  // namespace Modules::MV
