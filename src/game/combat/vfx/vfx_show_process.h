#pragma once

#include "core/ecs_host/time_service.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Vfx {

// Counts down each effect request in game time and, once its delay has run out, shows the effect
// at its place (no rotation, no parent) and ends the request. Runs in every state.
class VfxShowProcess final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _requests = nullptr;
    Core::TimeService* _time = nullptr;
};

}  // namespace Modules::MV::Vfx
