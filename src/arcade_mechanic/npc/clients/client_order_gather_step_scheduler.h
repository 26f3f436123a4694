#pragma once

#include <vector>

#include "arcade_mechanic/npc/clients/clients_config.h"
#include "platform/core/random.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Answers the clients' requests for a storage to fetch from: a storage that holds the step's
// amount and that nobody heads for first, else any that can hold the kind, drawn uniformly.
// While re-targeting, the current storage and storages others head for are passed over.
class ClientOrderGatherStepScheduler final : public platform::ecs::IRunSystem {
public:
    explicit ClientOrderGatherStepScheduler(const ClientsConfig& config) : _config(config) {}
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void AssignRandomAvailableResourceTargetToClient(const OrderStepParameters& currentStep,
                                                     platform::ecs::Entity client);
    void AssignTaskToClient(const OrderStepParameters& currentStep, platform::ecs::Entity client,
                            platform::ecs::Entity storage);
    void ShowCounters(platform::ecs::Entity client, const OrderStepParameters& currentStep);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _clients = nullptr;
    platform::ecs::Filter* _clientStorages = nullptr;
    platform::ecs::Filter* _counters = nullptr;
    platform::Random _random;
    std::vector<platform::ecs::Entity> _first;
    std::vector<platform::ecs::Entity> _second;
    const ClientsConfig& _config;
};

}  // namespace Modules::ArcadeIdleMechanic
