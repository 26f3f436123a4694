/*
 * Carries out transfer requests one unit at a time. Run walks the requests in order and Transfer
 * checks each against the state left by those before it, so two requests for the last free place
 * cannot both pass on stale numbers. A valid request ends in one of two ways: a spawn request when
 * the source has no physical unit of the kind, or SendOneUnit when it has. An inventory holds the
 * count and a storage the physical units; the two may differ, and much of the logic here deals
 * with that gap.
 */
#include "arcade_mechanic/transfer/transfer_resource.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/resources/debug_printer.h"
#include "platform/audio/audio.h"

namespace Modules::ArcadeIdleMechanic {

using Printer = ArcadeIdleMechanicDebugPrinter;

void TransferResource::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signals = &resolver.Filter<TransferResourceSignal>().End();
    _wallets = resolver.TryInject<Shared::WalletsFacade>();
}

void TransferResource::Run() {
    for (platform::ecs::Entity entity : *_signals) {
        if (!_world->Has<TransferResourceSignal>(entity)) {
            continue;
        }
        // Copied: handling an entry may add requests to this very list.
        const std::vector<ResourceTransferData> transfers =
            _world->Get<TransferResourceSignal>(entity).Transfers;
        for (const ResourceTransferData& transfer : transfers) {
            Transfer(transfer);
        }
    }
}

// Every early return before the money step leaves both inventories as they were, so new checks
// belong above that step.
void TransferResource::Transfer(const ResourceTransferData& transfer) {
    const platform::ecs::Entity source = transfer.SourceEntity;
    const platform::ecs::Entity target = transfer.TargetEntity;
    if (!_world->IsAlive(source) || !_world->IsAlive(target)) {
        return;
    }
    InventoryComponent* sourceInventory = InventoryOf(*_world, source);
    IResourceStorage* sourceStorage = StorageOf(*_world, source);
    InventoryComponent* targetInventory = InventoryOf(*_world, target);
    // The source needs both a count and a storage to take from, while the target needs only an
    // inventory; its storage is optional and looked up later.
    if (sourceInventory == nullptr || sourceStorage == nullptr || targetInventory == nullptr) {
        return;
    }
    const int typeId = transfer.ResourceTypeId;
    if (!targetInventory->HasSpaceFor(typeId, 1)) {
        return;
    }
    // Counted stock can lack a physical unit, for example a count of 5 with 0 in storage. A unit
    // is then requested at the source's position, and this call sends nothing itself; an infinite
    // source gets one even with a count of 0.
    if (sourceStorage->ResourceAmountOfType(typeId) <= 0) {
        if (sourceInventory->Has(typeId, 1) || _world->Has<HasInfiniteResourcesTag>(source)) {
            RequestSpawn(*_world, typeId,
                         platform::Ref<platform::SceneObject>(&sourceInventory->GetObject()),
                         source, target, false);
        }
        return;
    }
    const ResourceParameters* parameters = _config.GetResourceParameters(typeId);
    if (parameters == nullptr) {
        ReportMissingResourceKind(typeId, sourceInventory->HolderName());
        return;
    }
    // Runs before SendOneUnit, while the storage still holds the unit about to leave; taking that
    // unit first would make the overflow one unit larger.
    if (parameters->isMoney && _world->Has<PlayerInteractorTag>(target)) {
        MoveMoneyOverflow(source, *sourceInventory, *sourceStorage, typeId);
    }
    SendOneUnit(source, target, *sourceInventory, *sourceStorage, *targetInventory, typeId);
}

// Pays the player at once for money that is counted but has no physical unit. With a count of 12
// and 3 in storage, 9 leave the inventory for the wallet and the remaining 3 still match the
// storage. With 3 and 3 there is no overflow and nothing happens.
void TransferResource::MoveMoneyOverflow(platform::ecs::Entity source,
                                         InventoryComponent& inventory, IResourceStorage& storage,
                                         int typeId) {
    const int total = inventory.ResourceAmountOfType(typeId);
    const int physical = storage.ResourceAmountOfType(typeId);
    const int overflow = total - physical;
    if (overflow < 1) {
        return;
    }
    inventory.AddResource(typeId, -overflow);
    if (_wallets != nullptr) {
        _wallets->Player().Add(overflow);
        platform::RequestSound(platform::SoundRequest::WalletGain);
    }
    Printer::PrintLostResource(typeId, total, inventory, _config);
    Printer::PrintInventory(inventory, _config, source, *_world);
    if (_wallets != nullptr) {
        Printer::PrintPlayerMoneyAmount(*_wallets);
    }
}

void TransferResource::SendOneUnit(platform::ecs::Entity source, platform::ecs::Entity target,
                                   InventoryComponent& sourceInventory,
                                   IResourceStorage& sourceStorage,
                                   InventoryComponent& targetInventory, int typeId) {
    // This takes the unit out of the source's storage, so the steps below must complete the move:
    // flight, source count, source cell, then target.
    const platform::ecs::Entity unitEntity = sourceStorage.TakeResourceOfType(typeId);
    if (!_world->IsAlive(unitEntity) || !_world->Has<ResourceUnit>(unitEntity)) {
        return;
    }
    const ResourceUnit unit = _world->Get<ResourceUnit>(unitEntity);
    auto& flight = _world->GetOrAdd<StartResourceFlightToStorageSignal>(unitEntity);
    flight.TargetEntity = target;
    // A target without ResourceTakingParameters gets the animated flight.
    flight.SendWithoutAnimation =
        _world->Has<ResourceTakingParameters>(target) &&
        _world->Get<ResourceTakingParameters>(target).TakeResourcesWithoutAnimation;
    sourceInventory.AddResource(typeId, -unit.ResourceAmount);
    if (_world->Has<PlayerInteractorTag>(source) && !_world->Has<PlayerInteractorTag>(target)) {
        platform::RequestSound(platform::SoundRequest::Drop);  // leaves the hands for a storage
    }
    if (IResourceStorageVisualization* visualization = VisualizationOf(*_world, source)) {
        // The cell is found by the unit's own GUID, since several units of one kind may lie in the
        // pile.
        visualization->DeallocateStorageCell(unit.ResourceGUID);
    }
    // Money for the player and anything for a garbage collector still flies to the target, but is
    // neither stored nor counted there.
    const bool moneyForPlayer = unit.IsMoney && _world->Has<PlayerInteractorTag>(target);
    if (!moneyForPlayer && !_world->Has<GarbageCollectorTag>(target)) {
        // The place and cell are reserved at departure, so the next transfer in the list already
        // sees them taken. The count rises even when there is no storage or it is full.
        if (IResourceStorage* targetStorage = StorageOf(*_world, target);
            targetStorage && targetStorage->HasSpace()) {
            targetStorage->PutResource(unit, unitEntity);
            if (IResourceStorageVisualization* visualization = VisualizationOf(*_world, target)) {
                visualization->AllocateStorageCell(unit);
            }
        }
        targetInventory.AddResource(typeId, unit.ResourceAmount);
    }
    // Printed last, so the inventories show the amounts after the move.
    Printer::PrintLostResource(typeId, unit.ResourceAmount, sourceInventory, _config);
    Printer::PrintInventory(sourceInventory, _config, source, *_world);
    Printer::PrintReceivedResource(typeId, unit.ResourceAmount, targetInventory, _config);
    Printer::PrintInventory(targetInventory, _config, target, *_world);
}

}  // namespace Modules::ArcadeIdleMechanic
