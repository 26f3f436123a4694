#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV {

// After its delay a thankful civilian starts escaping; its target pointer, if it has one, is
// disabled, and the rescue is reported to analytics ("civilianUnlock").
class CivilianStartEscapingProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _civilians = nullptr;
};

}  // namespace Modules::MV
