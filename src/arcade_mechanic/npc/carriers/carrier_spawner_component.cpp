/*
 * Instantiates carriers from a template until their number matches the bought upgrade, and binds
 * each to a new entity with its own saved inventory. EntityInit has to run first, since it
 * supplies the world in which the entities are made. SpawnCarriers works out the shortfall and
 * calls SpawnCarrier for each missing one. The running count serves both as the measure of that
 * shortfall and as the number in the next carrier's inventory id, so the order of its use and its
 * increase matters.
 */
#include "arcade_mechanic/npc/carriers/carrier_spawner_component.h"

#include <algorithm>
#include <cmath>

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/upgrades/upgrade_values.h"
#include "core/level_loading/level_components.h"
#include "core/view_binding/view_element.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::ArcadeIdleMechanic {

void CarrierSpawnerComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                         bool) {
    _world = &world;
    world.GetOrAdd<CarrierSpawner>(entity).Spawner = platform::Ref<CarrierSpawnerComponent>(this);
    if (spawnerId.empty()) {
        // Its carriers' ids would be bare numbers, the ids generated for an empty prefix.
        ReportOnce(
            "no spawnerId is set; its carriers share their saved stacks with any other "
            "inventory numbered without a prefix");
    }
}

// The value is checked and capped while still a float, because converting NaN or a number beyond
// the range of int is undefined. Thus 3.7 gives 3, 1000 gives 64, and NaN, infinity or a negative
// value gives 0.
int CarrierSpawnerComponent::MaxCarrierCount() const {
    const float bought = UpgradeValues::Get(UpgradeIds::AddCarrier);
    if (!std::isfinite(bought) || bought <= 0.0f) {
        return 0;
    }
    return static_cast<int>(std::min(bought, static_cast<float>(MostCarriersPerSpawner)));
}

bool CarrierSpawnerComponent::CanSpawn() const {
    return _numberOfSpawnedCarriers < MaxCarrierCount();
}

void CarrierSpawnerComponent::SpawnCarriers() {
    // The shortfall is fixed before the loop, because each spawn raises the count. It also bounds
    // the attempts: without a template the count does not move, and looping on CanSpawn would not
    // end. A negative shortfall spawns nothing.
    const int missing = MaxCarrierCount() - _numberOfSpawnedCarriers;
    for (int i = 0; i < missing; ++i) {
        SpawnCarrier();
    }
}

void CarrierSpawnerComponent::SpawnCarrier() {
    const platform::ObjectTemplate* chosen = carrierTemplate.Get();
    // Returning before the count is raised leaves the place open, so a later call can try again.
    if (chosen == nullptr) {
        ReportOnce("no carrier template is set");
        return;
    }
    platform::Runtime& runtime = platform::Runtime::Current();
    const glm::vec2 offset = runtime.GetRandom().InsideUnitCircle();
    const platform::Transform& transform = GetObject().GetTransform();
    // The random point is flat: its second coordinate becomes z, so carriers appear within one
    // unit of the spawner and at its height.
    platform::SceneObject& clone = runtime.Scenes().Instantiate(
        *chosen, transform.Position() + glm::vec3(offset.x, 0.0f, offset.y), transform.Rotation());
    auto* element = clone.GetComponent<Core::ViewElement>();
    if (element != nullptr && _world != nullptr && platform::ecs::World::Exists(_world)) {
        const platform::ecs::Entity carrier = _world->NewEntity();
        // The view has to be bound to the entity before the inventory is looked up through that
        // entity below.
        element->Spawn(carrier, *_world);
        _world->GetOrAdd<Core::LevelEntityTag>(carrier);
        InitAndLoadCarrierInventory(carrier);
    }
    // Raised last, because the id generated above uses the count as it stood before this carrier:
    // the first gets number 0, the third number 2. Raising it earlier would shift the ids away
    // from the saved stacks.
    _numberOfSpawnedCarriers += 1;
}

std::string CarrierSpawnerComponent::GenerateCarrierInventoryId() const {
    return SavePaths::InventoryIdKey(spawnerId) + std::to_string(_numberOfSpawnedCarriers);
}

void CarrierSpawnerComponent::InitAndLoadCarrierInventory(platform::ecs::Entity carrierEntity) {
    InventoryComponent* inventory = InventoryOf(*_world, carrierEntity);
    if (inventory == nullptr) {
        ReportOnce("carrier template " + carrierTemplate.address + " has no inventory");
        return;
    }
    // The id must be set before loading, as it tells which saved stack belongs to this carrier.
    inventory->SetInventoryId(GenerateCarrierInventoryId());
    inventory->LoadResources();
}

// One flag covers every kind of problem, so a spawner logs only the first it meets and repeated
// spawn attempts do not flood the log.
void CarrierSpawnerComponent::ReportOnce(const std::string& problem) {
    if (_reported) {
        return;
    }
    _reported = true;
    platform::Log::Error("CarrierSpawnerComponent on " + GetObject().Path() + ": " + problem);
}

}  // namespace Modules::ArcadeIdleMechanic
