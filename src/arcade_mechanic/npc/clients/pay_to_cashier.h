#pragma once

#include <string>

#include "arcade_mechanic/npc/clients/clients_config.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// A client served at a register (the register's activation names it) is charged once: it is
// sent with the order's payment to the register's money storage, when that storage has room.
class PayToCashier final : public platform::ecs::IRunSystem {
public:
    explicit PayToCashier(const ClientsConfig& config) : _config(config) {}
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void MoveClientToPaymentZone(const std::string& moneyStorageId, int orderId,
                                 platform::ecs::Entity client);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clients = nullptr;
    platform::ecs::Filter* _registers = nullptr;
    platform::ecs::Filter* _employeeStorages = nullptr;
    const ClientsConfig& _config;
};

}  // namespace Modules::ArcadeIdleMechanic
