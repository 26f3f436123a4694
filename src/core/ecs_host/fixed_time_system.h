#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::Core {

// Copies the engine's physics-step interval into the shared TimeService.
class FixedTimeSystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    TimeService* _time = nullptr;
};

}  // namespace Modules::Core
