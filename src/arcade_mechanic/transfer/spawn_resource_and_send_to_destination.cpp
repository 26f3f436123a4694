/*
 * Turns spawn requests into resource units in the scene. Run has SpawnUnit instantiate the
 * template configured for the requested kind and bind it to a new entity, hands that entity to
 * SendToTarget, then removes the request. SendToTarget asks for the flight and moves the amounts
 * in the same call, so the counts do not wait for the unit to arrive. Resolve has to come before
 * Run, which uses the world and filter it stores.
 */
#include "arcade_mechanic/transfer/spawn_resource_and_send_to_destination.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/resources/debug_printer.h"
#include "arcade_mechanic/resources/resource_unit_template.h"
#include "core/level_loading/level_components.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::ArcadeIdleMechanic {

void SpawnResourceAndSendToDestination::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _requests = &resolver.Filter<SpawnResourceSignal>().End();
    _wallets = resolver.TryInject<Shared::WalletsFacade>();
}

void SpawnResourceAndSendToDestination::Run() {
    for (platform::ecs::Entity entity : *_requests) {
        if (!_world->Has<SpawnResourceSignal>(entity)) {
            continue;
        }
        // Copied, so the request stays readable whatever spawning adds to the world.
        const SpawnResourceSignal request = _world->Get<SpawnResourceSignal>(entity);
        const platform::ecs::Entity unit = SpawnUnit(request);
        // SendToTarget reads ResourceUnit without a test, so this check is its precondition; it
        // also stops the null entity of a failed spawn.
        if (_world->IsAlive(unit) && _world->Has<ResourceUnit>(unit)) {
            SendToTarget(request, unit);
        }
        // Also a request for an undescribed kind is consumed: it could never be served.
        _world->Del<SpawnResourceSignal>(entity);
    }
}

platform::ecs::Entity SpawnResourceAndSendToDestination::SpawnUnit(
    const SpawnResourceSignal& request) {
    const ResourceParameters* parameters = _config.GetResourceParameters(request.ResourceTypeId);
    if (parameters == nullptr) {
        ReportMissingResourceKind(request.ResourceTypeId, "spawn request");
        return platform::ecs::NullEntity;
    }
    const platform::ObjectTemplate* unitTemplate = parameters->spawnedResourceTemplate.Get();
    if (unitTemplate == nullptr) {
        platform::Log::Error("Resource " + parameters->resourceName +
                             " has no unit template to spawn");
        return platform::ecs::NullEntity;
    }
    const platform::SceneObject* at = request.SpawnPosition.Get();
    // Without a position object the unit appears at the world origin instead of the request
    // failing.
    const glm::vec3 position = at != nullptr ? at->GetTransform().Position() : glm::vec3(0.0f);
    // glm takes w first, so this quaternion is the identity: no rotation.
    platform::SceneObject& clone = platform::Runtime::Current().Scenes().Instantiate(
        *unitTemplate, position, glm::quat(1, 0, 0, 0));
    auto* element = clone.GetComponentInChildren<ResourceUnitTemplate>(true);
    if (element == nullptr) {
        platform::Log::Error("Unit template " + parameters->spawnedResourceTemplate.address +
                             " has no ResourceUnitTemplate");
        // The clone is already in the scene; left there, it would have no entity to control it.
        platform::Runtime::Current().Scenes().Destroy(clone);
        return platform::ecs::NullEntity;
    }
    element->SetSpawningConfig(&_config);
    const platform::ecs::Entity unit = _world->NewEntity();
    element->Spawn(unit, *_world);
    _world->GetOrAdd<Core::LevelEntityTag>(unit);
    return unit;
}

// The inventory test comes before any change, so a target without an inventory costs the source
// nothing and the unit gets no flight.
void SpawnResourceAndSendToDestination::SendToTarget(const SpawnResourceSignal& request,
                                                     platform::ecs::Entity unitEntity) {
    const platform::ecs::Entity target = request.TargetEntity;
    InventoryComponent* targetInventory = InventoryOf(*_world, target);
    if (targetInventory == nullptr) {
        return;
    }
    const ResourceUnit unit = _world->Get<ResourceUnit>(unitEntity);
    auto& flight = _world->GetOrAdd<StartResourceFlightToStorageSignal>(unitEntity);
    flight.TargetEntity = target;
    flight.SendWithoutAnimation = request.LoadedResource;

    const platform::ecs::Entity source = request.SourceEntity;
    if (_world->IsAlive(source)) {
        // A player pays money from the wallet, not from the inventory: a unit worth 5 takes a
        // balance of 20 to 15. Any other pairing of source and kind is charged to the source's
        // inventory, if it has one.
        if (unit.IsMoney && _world->Has<PlayerInteractorTag>(source)) {
            if (_wallets != nullptr) {
                Shared::Wallet& wallet = _wallets->Player();
                wallet.SetAmount(wallet.Amount() - unit.ResourceAmount);
            }
        } else if (InventoryComponent* sourceInventory = InventoryOf(*_world, source)) {
            sourceInventory->AddResource(static_cast<int>(unit.ResourceTypeId),
                                         -unit.ResourceAmount);
        }
    }
    // Money bound for the player stops here: its flight is already requested, but it takes no
    // storage place and no inventory count.
    if (unit.IsMoney && _world->Has<PlayerInteractorTag>(target)) {
        return;
    }
    if (!request.LoadedResource) {
        targetInventory->AddResource(static_cast<int>(unit.ResourceTypeId), unit.ResourceAmount);
    }
    // A full storage does not undo the count above, so an inventory may show more than its storage
    // physically holds.
    if (IResourceStorage* storage = StorageOf(*_world, target);
        storage != nullptr && storage->HasSpace()) {
        storage->PutResource(unit, unitEntity);
        if (IResourceStorageVisualization* visualization = VisualizationOf(*_world, target)) {
            visualization->AllocateStorageCell(unit);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
