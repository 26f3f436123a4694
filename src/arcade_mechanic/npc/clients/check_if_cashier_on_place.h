#pragma once

#include "arcade_mechanic/npc/clients/clients_config.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Tells every cash register whether a cashier stands within the config's radius of its
// cashier place.
class CheckIfCashierOnPlace final : public platform::ecs::IRunSystem {
public:
    explicit CheckIfCashierOnPlace(const ClientsConfig& config) : _config(config) {}
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _cashiers = nullptr;
    platform::ecs::Filter* _registers = nullptr;
    const ClientsConfig& _config;
};

}  // namespace Modules::ArcadeIdleMechanic
