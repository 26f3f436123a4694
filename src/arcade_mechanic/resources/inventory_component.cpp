/*
 * Keeps the resource counts of one holder and decides what more it may take. EntityInit ties the
 * ledger to its entity, settles the id and, except for carriers, tags the entity for loading.
 * Callers ask HasSpaceFor or HasFreeSpace first and then call AddResource, which does not refuse
 * anything itself but changes the counts and leaves signals on the entity for other systems.
 * Saving passes the counts to the save loader under the inventory id, and loading bounds them
 * again by the current config. A capacity or limit of -1 means unlimited throughout.
 */
#include "arcade_mechanic/resources/inventory_component.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/persistence/save_components.h"
#include "arcade_mechanic/resources/debug_printer.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "arcade_mechanic/upgrades/upgrade_values.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

// Held as 64 bits so that sums of two ints can be compared with it without overflowing.
constexpr int64_t kMaxCount = std::numeric_limits<int>::max();

// A capacity and its upgrade, kept within what an int holds (upgrade values come from configs).
int SaturatedSum(int base, float upgrade) {
    // A double holds every int exactly, and clamping before the cast keeps the conversion in
    // range. Base 10 with upgrade 2.5 gives 12, with -15 gives 0; a NaN or infinite upgrade counts
    // as 0.
    const double sum = static_cast<double>(base) + (std::isfinite(upgrade) ? upgrade : 0.0f);
    return static_cast<int>(std::clamp(sum, 0.0, static_cast<double>(kMaxCount)));
}

}  // namespace

void InventoryComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                    bool) {
    if (!GetObject().ActiveInHierarchy()) {
        return;
    }
    // Set before the id is made, because GenerateUniqueInventoryId may request a save, and that
    // needs the world.
    _entity = entity;
    _world = &world;
    if (!isCarrier) {
        _inventoryId = useFixedId ? fixedInventoryId : GenerateUniqueInventoryId();
    }
    world.GetOrAdd<ResourceInventory>(entity).InventoryComponent = platform::Ref(this);
    // A carrier has no id yet at this point, so there is no key to load its counts by.
    if (!isCarrier) {
        world.GetOrAdd<LoadInventoryTag>(entity);
    }
}

// The stored pointer can outlive the world, so its existence is checked before each use.
platform::ecs::World* InventoryComponent::LiveWorld() const {
    return _world != nullptr && platform::ecs::World::Exists(_world) ? _world : nullptr;
}

std::string InventoryComponent::HolderName() const {
    if (!_inventoryId.empty()) {
        return _inventoryId;
    }
    return HasOwner() ? GetObject().Name() : Name();
}

std::string InventoryComponent::GenerateUniqueInventoryId() {
    IdleGameSaveLoader& save = IdleGameSaveLoader::Instance();
    const int64_t number = save.GetFreeInventoryIdByPrefix(idGenerationPrefix);
    // The number is marked as taken before the id is returned, so that the next holder with this
    // prefix does not share its save entry.
    save.OccupyInventoryIdByPrefix(idGenerationPrefix, number);
    if (SaveLoadIsEnabled()) {
        RequestSave();
    }
    return SavePaths::InventoryIdKey(idGenerationPrefix) + std::to_string(number);
}

int InventoryComponent::GetMaxCapacityWithUpgrades() const {
    const int base = maxInventoryCapacityWithoutUpgrades;
    // Returned before any upgrade is added: -1 plus an upgrade of 5 would otherwise turn
    // "unlimited" into a capacity of 4.
    if (base == -1) {
        return -1;
    }
    // The player tag is tested first, so it decides when an entity carries both tags. Without a
    // live entity neither matches and the base applies.
    if (EntityHas<PlayerInteractorTag>()) {
        return SaturatedSum(base, UpgradeValues::Get(UpgradeIds::PlayerCapacity));
    }
    if (EntityHas<EmployeeZoneInteractorTag>()) {
        return SaturatedSum(base, UpgradeValues::Get(UpgradeIds::CarrierCapacity));
    }
    return base;
}

bool InventoryComponent::HasSpaceFor(int typeId, int amount) const {
    const ResourcesConfig* config = resourcesConfig.Get();
    const ResourceParameters* parameters =
        config != nullptr ? config->GetResourceParameters(typeId) : nullptr;
    if (parameters == nullptr) {
        ReportMissingResourceKind(typeId, HolderName());
        return false;
    }
    const int capacity = GetMaxCapacityWithUpgrades();
    // With 8 held and a capacity of 10, adding 3 makes 11 and is refused, unless it is money for
    // the player. That exemption covers only the total; the storable kinds and the per-kind limit
    // still apply.
    const bool fits = capacity == -1 || int64_t{_currentResourceCount} + amount <= capacity ||
                      (parameters->isMoney && EntityHas<PlayerInteractorTag>());
    return fits && HasSkillToGather(typeId) && FitsTypeLimit(typeId, amount);
}

bool InventoryComponent::HasFreeSpace(int amount) const {
    const int capacity = GetMaxCapacityWithUpgrades();
    return capacity == -1 || int64_t{_currentResourceCount} + amount <= capacity;
}

// An empty list means that nothing can be stored, not that everything can.
bool InventoryComponent::HasSkillToGather(int typeId) const {
    return std::any_of(resourceTypeIdsOfWhatInventoryCanStore.begin(),
                       resourceTypeIdsOfWhatInventoryCanStore.end(),
                       [typeId](ResourceType type) { return static_cast<int>(type) == typeId; });
}

int InventoryComponent::GetTypeLimit(int typeId) const {
    // The first entry for a kind wins if the list holds duplicates.
    for (const ResourceLimit& limit : resourceStorageLimitsByTypes) {
        if (limit.resourceTypeId == typeId) {
            return limit.maxAmount;
        }
    }
    return -1;
}

bool InventoryComponent::FitsTypeLimit(int typeId, int amount) const {
    const int limit = GetTypeLimit(typeId);
    return limit == -1 || limit >= int64_t{amount} + ResourceAmountOfType(typeId);
}

std::map<int, int> InventoryComponent::GetMaxCapacitiesByTypes() const {
    std::map<int, int> capacities;
    const int capacity = GetMaxCapacityWithUpgrades();
    for (ResourceType type : resourceTypeIdsOfWhatInventoryCanStore) {
        const int typeId = static_cast<int>(type);
        const int limit = GetTypeLimit(typeId);
        capacities[typeId] = capacity == -1 || limit == -1 ? -1 : std::min(capacity, limit);
    }
    return capacities;
}

int InventoryComponent::ClampTotal(int64_t total) const {
    // Bounded in 64 bits on both sides, so the narrowing cast cannot change the value.
    total = std::max<int64_t>(0, total);
    const int capacity = GetMaxCapacityWithUpgrades();
    return static_cast<int>(std::min<int64_t>(total, capacity == -1 ? kMaxCount : capacity));
}

void InventoryComponent::AddResource(int typeId, int amount) {
    // Counts saturate: a holder without a limit that has gathered the most an int holds keeps it.
    int& count = _resourceCountersInInventory[typeId];
    count = static_cast<int>(std::clamp<int64_t>(int64_t{count} + amount, 0, kMaxCount));
    _currentResourceCount = ClampTotal(int64_t{_currentResourceCount} + amount);
    platform::ecs::World* world = LiveWorld();
    // The counts are already updated here; a zero change or a missing entity only skips the
    // signals.
    if (amount == 0 || world == nullptr || !world->IsAlive(_entity)) {
        return;
    }
    if (amount > 0) {
        // Appends rather than overwrites, so several changes made before the signal is consumed
        // all survive. The lists run in parallel: index i of each describes the same change.
        auto& signal = world->GetOrAdd<CollectedResourceSignal>(_entity);
        signal.ResourceTypeIds.push_back(typeId);
        signal.ResourceAmounts.push_back(amount);
    } else {
        auto& signal = world->GetOrAdd<LostResourceSignal>(_entity);
        signal.ResourceTypeIds.push_back(typeId);
        // Lost amounts stay negative, so losing 3 is recorded as -3.
        signal.ResourceAmounts.push_back(amount);
        signal.LoserInventoryIds.push_back(_inventoryId);
    }
    world->GetOrAdd<InventoryUpdateSignal>(_entity);
}

bool InventoryComponent::Has(int typeId, int amount) const {
    auto found = _resourceCountersInInventory.find(typeId);
    // A kind with no entry fails even for an amount of 0.
    return found != _resourceCountersInInventory.end() && found->second >= amount;
}

int InventoryComponent::ResourceAmountOfType(int typeId) const {
    auto found = _resourceCountersInInventory.find(typeId);
    return found != _resourceCountersInInventory.end() ? found->second : 0;
}

bool InventoryComponent::SaveLoadIsEnabled() const {
    const ResourcesConfig* config = resourcesConfig.Get();
    return config != nullptr && config->isResourceSaveLoadEnabled && shouldSaveInventory;
}

void InventoryComponent::RequestSave() const {
    if (platform::ecs::World* world = LiveWorld()) {
        // The request gets an entity of its own, so it does not depend on the holder's entity
        // still being alive.
        world->Add<SaveIdleGameTag>(world->NewEntity());
    }
}

void InventoryComponent::SaveResources() {
    if (EntityHas<ClientZoneInteractorTag>() || EntityHas<GarbageCollectorTag>() ||
        !SaveLoadIsEnabled()) {
        return;
    }
    IdleGameSaveLoader::Instance().SetInventory(_inventoryId, _resourceCountersInInventory);
    RequestSave();
}

void InventoryComponent::LoadResources() {
    if (!SaveLoadIsEnabled()) {
        return;
    }
    // Loaded counts replace the current ones instead of adding to them.
    _resourceCountersInInventory =
        BoundLoadedCounts(IdleGameSaveLoader::Instance().GetInventory(_inventoryId));
    _currentResourceCount = 0;
    for (const auto& [type, amount] : _resourceCountersInInventory) {
        _currentResourceCount += amount;  // bounded by the capacity, so it cannot overflow
    }
    // Tests for entries, not amounts: a save holding only zero counts still sets the tag.
    if (!_resourceCountersInInventory.empty()) {
        if (platform::ecs::World* world = LiveWorld();
            world != nullptr && world->IsAlive(_entity)) {
            world->GetOrAdd<RespawnLoadedResourcesTag>(_entity);
        }
    }
}

// Saved counts come from outside: each kind is kept within 0, its own limit and what is left
// of the capacity (kinds in their saved order), kinds the config does not describe are dropped
// with a report, and the total is the sum of what remains.
std::map<int, int> InventoryComponent::BoundLoadedCounts(const std::map<int, int>& saved) const {
    const ResourcesConfig* config = resourcesConfig.Get();
    const int capacity = GetMaxCapacityWithUpgrades();
    std::map<int, int> counts;
    int64_t total = 0;
    for (const auto& [typeId, amount] : saved) {
        if (config == nullptr || config->GetResourceParameters(typeId) == nullptr) {
            ReportMissingResourceKind(typeId, HolderName());
            continue;
        }
        // With capacity 10 and a limit of 4 on kind 1, saved counts of 6 for kind 1 and 9 for kind
        // 2 become 4 and 6: the second gets only the 10 - 4 that is left.
        int64_t bounded = std::max(0, amount);
        if (const int limit = GetTypeLimit(typeId); limit != -1) {
            bounded = std::min<int64_t>(bounded, std::max(0, limit));
        }
        if (capacity != -1) {
            bounded = std::min<int64_t>(bounded, std::max<int64_t>(0, capacity - total));
        }
        // Matters when the capacity is unlimited: it keeps the total within an int, which
        // LoadResources relies on when it sums the counts.
        bounded = std::min<int64_t>(bounded, std::numeric_limits<int>::max() - total);
        counts[typeId] = static_cast<int>(bounded);
        total += bounded;
    }
    return counts;
}

}  // namespace Modules::ArcadeIdleMechanic
