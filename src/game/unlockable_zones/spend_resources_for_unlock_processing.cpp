/*
 * Turns the activations signalled on a zone into payments. Run picks the live players and hands
 * each to Pay, which sizes the instalment with Available, charges it with Take, books it on the
 * zone's progress and writes the save; SendToZone then sends the units over. The order matters:
 * every refusal comes before the charge, and the flights start only after the booking, since they
 * deliver what has already been paid.
 */
#include "game/unlockable_zones/spend_resources_for_unlock_processing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::MV::UnlockableZones {
namespace {

using ArcadeIdleMechanic::InventoryComponent;
using ArcadeIdleMechanic::InventoryOf;
using ArcadeIdleMechanic::ResourceType;

// The amount one unit of the kind carries, by the config the holder counts with; 1 when the
// config does not say.
int UnitAmount(const InventoryComponent& holder, int typeId) {
    // A missing config, missing parameters and an amount of zero or less all give 1, so SendToZone
    // can divide by the result.
    const ArcadeIdleMechanic::ResourcesConfig* config = holder.resourcesConfig.Get();
    const ArcadeIdleMechanic::ResourceParameters* parameters =
        config != nullptr ? config->GetResourceParameters(typeId) : nullptr;
    return parameters != nullptr && parameters->resourceAmountInOneUnit > 0
               ? parameters->resourceAmountInOneUnit
               : 1;
}

}  // namespace

void SpendResourcesForUnlockProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _wallets = &resolver.Inject<Shared::WalletsFacade>();
    _zones = &resolver.Filter<UnlockProgress>().Inc<ActivateZoneSignal>().End();
}

void SpendResourcesForUnlockProcessing::Run() {
    for (platform::ecs::Entity zone : *_zones) {
        // The list is copied because Pay creates entities and changes other components while the
        // loop runs.
        const std::vector<platform::ecs::Entity> activators =
            _world->Get<ActivateZoneSignal>(zone).ActivatedBy;
        for (platform::ecs::Entity activator : activators) {
            if (!_world->IsAlive(activator) ||
                !_world->Has<ArcadeIdleMechanic::PlayerInteractorTag>(activator)) {
                continue;
            }
            if (!_world->Has<UnlockProgress>(zone)) {
                break;  // opened by an earlier payment
            }
            ZoneUnlockProgressComponent* progress =
                _world->Get<UnlockProgress>(zone).Progress.Get();
            // The missing progress belongs to the zone, not to this activator, so the remaining
            // activators could not pay either.
            if (progress == nullptr) {
                break;
            }
            Pay(zone, *progress, activator);
        }
    }
}

void SpendResourcesForUnlockProcessing::Pay(platform::ecs::Entity zone,
                                            ZoneUnlockProgressComponent& progress,
                                            platform::ecs::Entity player) {
    InventoryComponent* inventory = InventoryOf(*_world, player);
    if (inventory == nullptr) {
        platform::Log::Error("> No inventory");
        return;
    }
    if (progress.GetRemainingCost() <= 0) {
        return;  // paid; the zone opens at the end of its unlock sequence
    }
    InventoryComponent* zoneInventory = InventoryOf(*_world, zone);
    if (zoneInventory == nullptr) {
        ReportNoInventory(zone);  // nothing is taken, so nothing may be booked either
        return;
    }
    const ResourceType kind = progress.GetRequiredResourceType();
    // Holding 30, with a largest instalment of 10 and 4 left to pay, gives min(30, 10, 4) = 4, so
    // the last instalment does not overshoot the cost.
    const int amount = std::min({Available(player, *inventory, kind),
                                 progress.MaxResourceSpendAtATime(), progress.GetRemainingCost()});
    // The remaining cost is above 0 here, so this means that the player has nothing to spend or
    // that the zone's largest instalment is not positive.
    if (amount <= 0) {
        progress.InfoNotEnougResources(amount);
        return;
    }
    {
        // The charge and the booking reach the disk in one commit.
        platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
        // The group lasts to the end of this block. The charge, the booking and the payment keys
        // must all stay inside it; a write moved out could be saved without the others.
        platform::PreferenceStore::CommitGroup commit(prefs);
        Take(*inventory, kind, amount);
        progress.AddResources(amount);
        ArcadeIdleMechanic::IdleGameSaveLoader::Instance().WritePaymentKeys();
        prefs.Flush();
    }
    // Raised on an entity of its own once the counts have changed, so whoever handles it reads the
    // new amounts.
    _world->Add<ArcadeIdleMechanic::InventoryUpdateSignal>(_world->NewEntity());
    SendToZone(zone, player, *zoneInventory, static_cast<int>(kind), amount);
}

int SpendResourcesForUnlockProcessing::Available(platform::ecs::Entity player,
                                                 const InventoryComponent& inventory,
                                                 ResourceType kind) {
    const int typeId = static_cast<int>(kind);
    if (kind == ResourceType::Money) {
        // The wallet is read anew for each payment, so a second zone paid in the same frame sees
        // what the first one left. A negative balance counts as nothing.
        return std::max(0, _wallets->Player().Amount());
    }
    // Units still flying to the player are counted already but are not in its hands yet.
    const ArcadeIdleMechanic::IResourceStorage* storage =
        ArcadeIdleMechanic::StorageOf(*_world, player);
    const int incoming = storage != nullptr ? storage->IncomingAmountOfType(typeId) : 0;
    // With 12 counted and 5 still flying, 7 can be spent. The clamp gives 0 if more is incoming
    // than counted.
    return std::max(0, inventory.ResourceAmountOfType(typeId) - incoming);
}

void SpendResourcesForUnlockProcessing::Take(InventoryComponent& inventory, ResourceType kind,
                                             int amount) {
    if (kind == ResourceType::Money) {
        Shared::Wallet& wallet = _wallets->Player();
        // Pay has capped the amount by this same balance, so the result does not fall below 0.
        wallet.SetAmount(wallet.Amount() - amount);
        return;
    }
    // Adding a negative amount is the removal. The inventory is saved right here so that the new
    // count falls within Pay's commit group.
    inventory.AddResource(static_cast<int>(kind), -amount);
    inventory.SaveResources();
}

void SpendResourcesForUnlockProcessing::SendToZone(platform::ecs::Entity zone,
                                                   platform::ecs::Entity player,
                                                   InventoryComponent& zoneInventory, int typeId,
                                                   int amount) {
    // Needs a player with an inventory, which Pay has checked before the charge.
    InventoryComponent& playerInventory = *InventoryOf(*_world, player);
    // Each flight carries one whole unit; what no whole unit carries goes to the zone at once.
    const int unitAmount = UnitAmount(playerInventory, typeId);
    // With 5 in a unit, an amount of 23 makes 4 flights and leaves 23 - 20 = 3 to add directly. An
    // amount of 4 makes no flight at all.
    const int units = amount / unitAmount;
    const int direct = amount - units * unitAmount;
    if (direct > 0) {
        zoneInventory.AddResource(typeId, direct);
    }
    // The player was charged already, so the flights have no source to charge. A unit the player
    // carries gives up its place in the stack: it is removed and the flight starts from its
    // cell, so the stack shows what the count says.
    const bool money = typeId == static_cast<int>(ResourceType::Money);
    const platform::Ref<platform::SceneObject> inventoryObject(&playerInventory.GetObject());
    for (int i = 0; i < units; ++i) {
        // Money has no carried unit to remove, and for other kinds there may be fewer carried
        // units than flights. Without a cell the flight starts from the player's inventory object.
        platform::SceneObject* cell = money ? nullptr : TakeCarriedUnit(player, typeId);
        const platform::Ref<platform::SceneObject> from =
            cell != nullptr ? platform::Ref<platform::SceneObject>(cell) : inventoryObject;
        ArcadeIdleMechanic::RequestSpawn(*_world, typeId, from, platform::ecs::NullEntity, zone,
                                         false);
    }
}

platform::SceneObject* SpendResourcesForUnlockProcessing::TakeCarriedUnit(
    platform::ecs::Entity player, int typeId) {
    ArcadeIdleMechanic::IResourceStorage* storage = ArcadeIdleMechanic::StorageOf(*_world, player);
    if (storage == nullptr) {
        return nullptr;
    }
    const platform::ecs::Entity unitEntity = storage->TakeResourceOfType(typeId);
    if (!_world->IsAlive(unitEntity) ||
        !_world->Has<ArcadeIdleMechanic::ResourceUnit>(unitEntity)) {
        return nullptr;  // nothing carried that is not already on its way
    }
    // The id links the unit to its cell, so it is read before the unit's entity is deleted, and
    // the cell is looked up before it is freed. Without a visualization the unit is still removed
    // and the result is null.
    const int guid = _world->Get<ArcadeIdleMechanic::ResourceUnit>(unitEntity).ResourceGUID;
    platform::SceneObject* cell = nullptr;
    if (ArcadeIdleMechanic::IResourceStorageVisualization* visualization =
            ArcadeIdleMechanic::VisualizationOf(*_world, player)) {
        cell = visualization->GetResourceStorageTransform(guid);
        visualization->DeallocateStorageCell(guid);
    }
    _world->DelEntity(unitEntity);
    return cell;
}

void SpendResourcesForUnlockProcessing::ReportNoInventory(platform::ecs::Entity zone) {
    // insert reports false for a zone already in the set, so an activation that comes back every
    // period logs the error once per zone for the life of this object.
    if (!_reportedWithoutInventory.insert(zone).second) {
        return;
    }
    // Run has found this progress non-null before calling Pay, so it is used without a check.
    const ZoneUnlockProgressComponent* progress = _world->Get<UnlockProgress>(zone).Progress.Get();
    platform::Log::Error("Zone ID:" + std::to_string(progress->GetUnlockableId()) + " on " +
                         progress->GetObject().Name() +
                         " has no inventory, so it takes no payment and stays locked");
}

}  // namespace Modules::MV::UnlockableZones
