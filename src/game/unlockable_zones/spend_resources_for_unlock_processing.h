#pragma once

#include <unordered_set>

#include "arcade_mechanic/resources/inventory_component.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/systems.h"
#include "platform/scene/scene_object.h"
#include "shared/currency/wallet.h"

namespace Modules::MV::UnlockableZones {

class ZoneUnlockProgressComponent;

// Takes an instalment from the player each time its countdown on a locked zone runs out: at
// most the zone's largest instalment, the remaining cost and what the player holds (its wallet
// for money, the units in its hands otherwise, not those still flying to it). The instalment is
// charged and booked at once, in one commit with the save, so a crash never keeps one without
// the other, and two zones paid from one wallet in a frame never take more than it holds. Units
// then fly from the player to the zone's inventory; a unit the player carries is removed from
// its stack and its flight starts from its place. A zone without an inventory has nowhere to
// take the payment: it is reported once and takes nothing.
class SpendResourcesForUnlockProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    using InventoryComponent = ArcadeIdleMechanic::InventoryComponent;
    using ResourceType = ArcadeIdleMechanic::ResourceType;

    void Pay(platform::ecs::Entity zone, ZoneUnlockProgressComponent& progress,
             platform::ecs::Entity player);
    int Available(platform::ecs::Entity player, const InventoryComponent& inventory,
                  ResourceType kind);
    void Take(InventoryComponent& inventory, ResourceType kind, int amount);
    // Sends the paid `amount` of the kind from the player to the zone as flying units.
    void SendToZone(platform::ecs::Entity zone, platform::ecs::Entity player,
                    InventoryComponent& zoneInventory, int typeId, int amount);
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
