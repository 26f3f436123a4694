#pragma once

#include "arcade_mechanic/npc/clients/clients_config.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// After a fetch whose step has a drop, sends the client to an open storage for employees with
// room for it: the last one in order whose id is the fetched storage's money storage.
class ClientOrderRewardStepScheduler final : public platform::ecs::IRunSystem {
public:
    explicit ClientOrderRewardStepScheduler(const ClientsConfig& config) : _config(config) {}
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void AssignRewardTargetToClient(const OrderStepParameters& currentStep,
                                    platform::ecs::Entity client);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clients = nullptr;
    platform::ecs::Filter* _employeeStorages = nullptr;
    const ClientsConfig& _config;
};

}  // namespace Modules::ArcadeIdleMechanic
