#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::Core {

// Copies the engine's time and frame duration into the shared TimeService.
class FrameTimeSystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    TimeService* _time = nullptr;
};

}  // namespace Modules::Core
