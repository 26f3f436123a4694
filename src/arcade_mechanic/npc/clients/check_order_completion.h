#pragma once

#include "arcade_mechanic/npc/clients/clients_config.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Moves clients on to their next step when a step is done, completes the order after its last
// step, and marks a client that dropped its payment at the register's storage as paid.
class CheckOrderCompletion final : public platform::ecs::IRunSystem {
public:
    explicit CheckOrderCompletion(const ClientsConfig& config) : _config(config) {}
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void CompleteOrderStep(platform::ecs::Entity client);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gathered = nullptr;
    platform::ecs::Filter* _rewarded = nullptr;
    platform::ecs::Filter* _paid = nullptr;
    const ClientsConfig& _config;
};

}  // namespace Modules::ArcadeIdleMechanic
