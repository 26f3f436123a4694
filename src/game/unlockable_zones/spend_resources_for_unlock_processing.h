#pragma once

#include "platform/ecs/systems.h"
#include "shared/currency/wallet.h"

namespace Modules::MV::UnlockableZones {

class ZoneUnlockProgressComponent;

// Takes an instalment from the player each time its countdown on a locked zone runs out: at
// most the zone's largest instalment, the remaining cost and what the player holds (its wallet
// for money, its inventory otherwise). The payment flies from the player to the zone as units
// (spawn requests charged to the player); what a whole unit cannot carry is taken directly.
class SpendResourcesForUnlockProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Pay(platform::ecs::Entity zone, ZoneUnlockProgressComponent& progress,
             platform::ecs::Entity player);
    // Sends `amount` of the kind from the player to the zone.
    void Charge(platform::ecs::Entity zone, platform::ecs::Entity player, int typeId, int amount);

    platform::ecs::World* _world = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    platform::ecs::Filter* _zones = nullptr;
};

}  // namespace Modules::MV::UnlockableZones
