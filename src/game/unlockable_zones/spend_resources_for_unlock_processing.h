#pragma once

#include <unordered_set>

#include "platform/ecs/entity.h"
#include "platform/ecs/systems.h"
#include "platform/scene/scene_object.h"
#include "shared/currency/wallet.h"

namespace Modules::MV::UnlockableZones {

class ZoneUnlockProgressComponent;

// Takes an instalment from the player each time its countdown on a locked zone runs out: at
// most the zone's largest instalment, the remaining cost and what the player holds (its wallet
// for money, its inventory otherwise). The payment flies from the player to the zone's
// inventory as units spawned and charged to the player (to its wallet for money); a unit the
// player carries is removed from its stack and the flight starts from its place. What a whole
// unit cannot carry is taken directly. A zone without an inventory
// cannot take the payment: it is reported once and the instalment stays with the player.
class SpendResourcesForUnlockProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Pay(platform::ecs::Entity zone, ZoneUnlockProgressComponent& progress,
             platform::ecs::Entity player);
    // Sends `amount` of the kind from the player to the zone.
    void Charge(platform::ecs::Entity zone, platform::ecs::Entity player, int typeId, int amount);
    // Removes the newest unit of the kind the player carries (not one already flying) and
    // frees its pile cell; returns that cell, or null when there is no such unit or no pile.
    platform::SceneObject* TakeCarriedUnit(platform::ecs::Entity player, int typeId);
    void ReportNoInventory(platform::ecs::Entity zone);

    platform::ecs::World* _world = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    platform::ecs::Filter* _zones = nullptr;
    std::unordered_set<platform::ecs::Entity> _reportedWithoutInventory;
};

}  // namespace Modules::MV::UnlockableZones
