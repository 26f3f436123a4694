#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV {

// A civilian whose reward is out waits the configured delay before it runs off.
class CivilianAfterShowGratitudeStateEnterProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Enter(platform::ecs::Entity civilian);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _tag = nullptr;
};

}  // namespace Modules::MV
