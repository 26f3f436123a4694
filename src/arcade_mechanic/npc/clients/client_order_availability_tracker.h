#pragma once

#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/clients/clients_config.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Keeps the list of orders that can be served now: every step's resource is produced by an
// open source and can be held by an open storage for clients, and its drop has a money storage.
class ClientOrderAvailabilityTracker final : public platform::ecs::IInitSystem,
                                             public platform::ecs::IRunSystem {
public:
    explicit ClientOrderAvailabilityTracker(const ClientsConfig& config) : _config(config) {}

    void Init() override;
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    bool IsOrderAvailable(const OrderParameters& orderVariant);
    bool IsRewardStorageAvailable(platform::ecs::Entity storageEntity,
                                  const OrderStepParameters& orderStep);
    bool SomeClientStorageCanHold(int typeId);
    bool SomeSourceProduces(int typeId);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _availableOrders = nullptr;
    platform::ecs::Filter* _clientStorages = nullptr;
    platform::ecs::Filter* _sources = nullptr;
    platform::ecs::Filter* _employeeStorages = nullptr;
    const ClientsConfig& _config;
};

}  // namespace Modules::ArcadeIdleMechanic
