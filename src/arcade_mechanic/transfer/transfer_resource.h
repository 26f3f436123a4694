#pragma once

#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/resources/resources_config.h"
#include "platform/ecs/systems.h"
#include "shared/currency/wallet.h"

namespace Modules::ArcadeIdleMechanic {

// Moves one unit per transfer request: counts change at once, the unit leaves its stack and
// pile cell and is sent to the target (a holder without units of the kind spawns one instead).
class TransferResource final : public platform::ecs::IRunSystem {
public:
    explicit TransferResource(const ResourcesConfig& config) : _config(config) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Transfer(const ResourceTransferData& transfer);
    void MoveMoneyOverflow(platform::ecs::Entity source, InventoryComponent& inventory,
                           IResourceStorage& storage, int typeId);
    void SendOneUnit(platform::ecs::Entity source, platform::ecs::Entity target,
                     InventoryComponent& sourceInventory, IResourceStorage& sourceStorage,
                     InventoryComponent& targetInventory, int typeId);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signals = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    const ResourcesConfig& _config;
};

}  // namespace Modules::ArcadeIdleMechanic
