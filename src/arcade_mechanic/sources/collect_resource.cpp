/*
 * Settles units that have a receiver and are no longer flying, and grants a one-time starting sum.
 * With a live receiver, a unit passes through signal, sound, wallet and debug output, and ends
 * either kept without its receiver or deleted, so it is settled once. Because the receiver is
 * dropped here, work that needs it, such as snapping the unit onto its destination, has to run
 * earlier.
 */
#include "arcade_mechanic/sources/collect_resource.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/persistence/save_components.h"
#include "arcade_mechanic/resources/debug_printer.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "platform/app/runtime.h"
#include "platform/audio/audio.h"

namespace Modules::ArcadeIdleMechanic {

using Printer = ArcadeIdleMechanicDebugPrinter;

void CollectResource::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _landed = &resolver.Filter<ResourceUnit>()
                   .Inc<ResourceTargetReceiver>()
                   .Exc<FlyingToDestination>()
                   .End();
    _wallets = resolver.TryInject<Shared::WalletsFacade>();
}

void CollectResource::Run() {
    for (platform::ecs::Entity unitEntity : *_landed) {
        if (_world->Has<ResourceTargetReceiver>(unitEntity)) {
            Collect(unitEntity);
        }
    }
}

void CollectResource::Collect(platform::ecs::Entity unitEntity) {
    const platform::ecs::Entity receiver =
        _world->Get<ResourceTargetReceiver>(unitEntity).ReceiverEntity;
    // A dead receiver ends the work before any signal, sound or payment; the unit and its
    // component stay as they were.
    if (!_world->IsAlive(receiver)) {
        return;
    }
    const ResourceUnit unit = _world->Get<ResourceUnit>(unitEntity);
    const int typeId = static_cast<int>(unit.ResourceTypeId);
    const bool isBin = _world->Has<GarbageCollectorTag>(receiver);
    // The two lists run in parallel: entry i of one belongs to entry i of the other. Units
    // reaching the same receiver append entries instead of being summed, so amounts 5 and 10 are
    // kept as two entries.
    if (isBin || unit.IsMoney) {
        auto& signal = _world->GetOrAdd<CollectedResourceSignal>(receiver);
        signal.ResourceTypeIds.push_back(typeId);
        signal.ResourceAmounts.push_back(unit.ResourceAmount);
    }
    // Leaves before the wallet is reached, so money dropped in a bin is signalled but not
    // credited.
    if (isBin) {
        _world->DelEntity(unitEntity);
        return;
    }
    if (_world->Has<PlayerInteractorTag>(receiver)) {
        // Money on the carrier is money in the wallet; anything else is a pickup.
        platform::RequestSound(unit.IsMoney ? platform::SoundRequest::WalletGain
                                            : platform::SoundRequest::Pickup);
    }
    InventoryComponent* inventory = InventoryOf(*_world, receiver);
    if (unit.IsMoney && _world->Has<PlayerInteractorTag>(receiver)) {
        if (_wallets != nullptr) {
            _wallets->Player().Add(unit.ResourceAmount);
        }
        if (inventory != nullptr) {
            Printer::PrintReceivedResource(typeId, unit.ResourceAmount, *inventory, _config);
        }
        if (_wallets != nullptr) {
            Printer::PrintPlayerMoneyAmount(*_wallets);
        }
    } else if (inventory != nullptr) {
        Printer::PrintReceivedResource(typeId, unit.ResourceAmount, *inventory, _config);
        Printer::PrintInventory(*inventory, _config, receiver, *_world);
    }
    const IResourceStorage* storage = StorageOf(*_world, receiver);
    // A unit held by the storage under its GUID keeps its entity. Losing the receiver takes it out
    // of the landed filter, so a later run doesn't count it again.
    if (storage != nullptr && storage->HasResourceGuid(unit.ResourceGUID)) {
        _world->Del<ResourceTargetReceiver>(unitEntity);
    } else {
        _world->DelEntity(unitEntity);
    }
}

void FirstStartGiveResources::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _wallets = resolver.TryInject<Shared::WalletsFacade>();
}

void FirstStartGiveResources::Init() {
    IdleGameSaveLoader& save = IdleGameSaveLoader::Instance();
    if (!save.IsFirstLaunch) {
        return;
    }
    save.IsFirstLaunch = false;
    // The flag joins the wallet's commit, so a crash right after can never give the money twice.
    platform::Runtime::Current().Prefs().SetInt(SavePaths::IsFirstLaunch(), 0);
    if (_wallets != nullptr) {
        _wallets->Player().Add(_config.firstLaunchPlayerMoney);
    }
    // The tag gets an entity of its own, and is added even when no wallet was found.
    _world->Add<SaveIdleGameTag>(_world->NewEntity());
}

}  // namespace Modules::ArcadeIdleMechanic
