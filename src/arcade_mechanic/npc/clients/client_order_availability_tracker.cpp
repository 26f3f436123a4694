/*
 * Works out in every run which order variants can be served by the unlocked storages and sources.
 * Init makes sure an entity holds AvailableOrders; Run then adds or removes the ids that changed,
 * relying on IsOrderAvailable, which combines the checks for holding, dropping and producing. An
 * id is the variant's index in the config, so reordering orderVariants changes what an id means.
 */
#include "arcade_mechanic/npc/clients/client_order_availability_tracker.h"

#include <algorithm>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/sources/resource_source.h"

namespace Modules::ArcadeIdleMechanic {

void ClientOrderAvailabilityTracker::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _availableOrders = &resolver.Filter<AvailableOrders>().End();
    _clientStorages = &resolver.Filter<ResourceStorageForClientsTag>()
                           .Inc<ResourceInventory>()
                           .Exc<LockedTag>()
                           .End();
    _sources = &resolver.Filter<ResourceSource>().Exc<LockedTag>().End();
    _employeeStorages = &resolver.Filter<ResourceStorageForEmployeesTag>()
                             .Inc<ResourceInventory>()
                             .Exc<LockedTag>()
                             .End();
}

void ClientOrderAvailabilityTracker::Init() {
    if (_availableOrders->Empty()) {
        _world->Add<AvailableOrders>(_world->NewEntity());
    }
}

void ClientOrderAvailabilityTracker::Run() {
    for (platform::ecs::Entity entity : *_availableOrders) {
        for (size_t i = 0; i < _config.orderVariants.size(); ++i) {
            const bool available = IsOrderAvailable(_config.orderVariants[i]);
            std::vector<int>& ids = _world->Get<AvailableOrders>(entity).AvailableOrderIds;
            const int id = static_cast<int>(i);
            auto found = std::find(ids.begin(), ids.end(), id);
            // Only changes are written, so an id already listed isn't added twice. New ids go to
            // the end: if 0 drops out and comes back, the list 0, 1 becomes 1, 0.
            if (available && found == ids.end()) {
                ids.push_back(id);
            } else if (!available && found != ids.end()) {
                ids.erase(found);
            }
        }
    }
}

bool ClientOrderAvailabilityTracker::IsOrderAvailable(const OrderParameters& orderVariant) {
    // With no open storage for clients the result is false even for an order without steps.
    bool available = !_clientStorages->Empty();
    for (const OrderStepParameters& step : orderVariant.orderSteps) {
        // A step that neither takes nor gives anything puts no demand on storages or sources.
        if (step.requiredResourceAmount == 0 && step.rewardResourceAmount == 0) {
            continue;
        }
        const bool canHold = step.requiredResourceAmount == 0 ||
                             SomeClientStorageCanHold(step.requiredResourceTypeId);
        // A step without a reward needs no drop; otherwise one client storage with a fitting money
        // storage is enough.
        bool canDrop = step.rewardResourceAmount == 0;
        for (platform::ecs::Entity storage : *_clientStorages) {
            canDrop = canDrop || IsRewardStorageAvailable(storage, step);
        }
        const bool produced = SomeSourceProduces(step.requiredResourceTypeId);
        // One failing step makes the order unavailable, since the result can only turn from true
        // to false here.
        available = available && canHold && canDrop && produced;
    }
    return available;
}

bool ClientOrderAvailabilityTracker::IsRewardStorageAvailable(
    platform::ecs::Entity storageEntity, const OrderStepParameters& orderStep) {
    // The link goes by id: the client storage names its money storage, and an open storage for
    // employees must have an inventory with that id that takes the reward's kind.
    if (!_world->Has<ReferenceToMoneyStorage>(storageEntity)) {
        return false;
    }
    const std::string& moneyStorageId =
        _world->Get<ReferenceToMoneyStorage>(storageEntity).MoneyStorageId;
    for (platform::ecs::Entity employeeStorage : *_employeeStorages) {
        const InventoryComponent* inventory = InventoryOf(*_world, employeeStorage);
        if (inventory != nullptr && inventory->InventoryId() == moneyStorageId &&
            inventory->HasSkillToGather(orderStep.rewardResourceTypeId)) {
            return true;
        }
    }
    return false;
}

bool ClientOrderAvailabilityTracker::SomeClientStorageCanHold(int typeId) {
    for (platform::ecs::Entity storage : *_clientStorages) {
        const InventoryComponent* inventory = InventoryOf(*_world, storage);
        if (inventory != nullptr && inventory->HasSkillToGather(typeId)) {
            return true;
        }
    }
    return false;
}

bool ClientOrderAvailabilityTracker::SomeSourceProduces(int typeId) {
    for (platform::ecs::Entity source : *_sources) {
        if (static_cast<int>(_world->Get<ResourceSource>(source).SpawnedResourceTypeId) == typeId) {
            return true;
        }
    }
    return false;
}

}  // namespace Modules::ArcadeIdleMechanic
