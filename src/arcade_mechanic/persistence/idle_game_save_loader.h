#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "arcade_mechanic/interactive_zones/unlockables_config.h"
#include "arcade_mechanic/upgrades/upgrades_config.h"

namespace Modules::ArcadeIdleMechanic {

// Preference-store keys of the idle economy.
struct SavePaths {
    static constexpr const char* Prefix = "arcade_idle_mechanic:";
    static std::string IsFirstLaunch() { return std::string(Prefix) + "is_first_launch"; }
    static std::string UnlockablesRemainingCosts() {
        return std::string(Prefix) + "unlockables_remaining_costs";
    }
    static std::string CurrentUpgradeLevels() {
        return std::string(Prefix) + "current_upgrade_levels";
    }
    static std::string OccupiedInventoryIds() {
        return std::string(Prefix) + "occupied_inventory_ids:";
    }
    static std::string Inventories() { return std::string(Prefix) + "inventories:"; }
    // The key of a generated-id prefix; a generated id is this key followed by its number.
    static std::string InventoryIdKey(const std::string& prefix) {
        return std::string(Prefix) + "inventory_id:" + prefix;
    }
};

struct MaxOccupiedId {
    std::string inventoryIdKey;
    int64_t maxOccupiedId = 0;  // 64-bit: the next id of a damaged 2147483647 still fits

    template <class V>
    void Fields(V& v) {
        v("inventoryIdKey", inventoryIdKey);
        v("maxOccupiedId", maxOccupiedId);
    }
};

struct OccupiedIdsList {
    std::vector<MaxOccupiedId> items;

    template <class V>
    void Fields(V& v) {
        v("items", items);
    }
};

struct SavedInventory {
    std::string inventoryId;
    std::vector<int> inventoryResourcesIds;
    std::vector<int> resourceCountersInInventory;  // parallel to the ids

    template <class V>
    void Fields(V& v) {
        v("inventoryId", inventoryId);
        v("inventoryResourcesIds", inventoryResourcesIds);
        v("resourceCountersInInventory", resourceCountersInInventory);
    }
};

struct SavedInventoryCollection {
    std::vector<SavedInventory> items;

    template <class V>
    void Fields(V& v) {
        v("items", items);
    }
};

// The idle economy's saved state, loaded once per run and kept in memory; written back whole
// by Save when something asked for it.
//
// The two arrays are indexed by id and grow when an id beyond them is set (zones or upgrades
// added to the configs since the save, or a stored array that was unreadable), padded with
// "no saved value": a write is never dropped.
class IdleGameSaveLoader {
public:
    static constexpr int NoSavedCost = -1;
    static constexpr int NoSavedLevel = 0;

    // The instance of the current run.
    static IdleGameSaveLoader& Instance();

    bool IsFirstLaunch = true;
    bool IsLoaded = false;

    void Load(const UnlockablesConfig* unlockablesConfig, const UpgradesConfig* upgradesConfig);
    void Save() const;
    // Writes the keys a payment changes (remaining costs and inventories) without committing
    // them, so the caller commits them together with the charge. The full save still follows
    // with the frame's save request.
    void WritePaymentKeys() const;

    int GetRemainingCost(int unlockableId) const;
    void SetRemainingCost(int unlockableId, int remainingCost);
    const std::vector<int>& GetCurrentUpgradeLevels() const { return _currentUpgradeLevels; }
    void SetUpgradeLevel(int upgradeId, int level);

    int64_t GetFreeInventoryIdByPrefix(const std::string& prefix) const;
    void OccupyInventoryIdByPrefix(const std::string& prefix, int64_t id);

    std::map<int, int> GetInventory(const std::string& inventoryId) const;
    void SetInventory(const std::string& inventoryId, const std::map<int, int>& counts);

    // How many times this process wrote the store.
    int SaveCount() const { return _saveCount; }
    const OccupiedIdsList& OccupiedIds() const { return _maxOccupiedInventoryId; }
    const SavedInventoryCollection& Inventories() const { return _inventoryCollection; }

    // Forgets everything, as a new run would (tests only).
    void ResetForTests() { *this = IdleGameSaveLoader{}; }

private:
    std::vector<int> _unlockablesRemainingCosts;
    std::vector<int> _currentUpgradeLevels;
    OccupiedIdsList _maxOccupiedInventoryId;
    SavedInventoryCollection _inventoryCollection;
    mutable int _saveCount = 0;
};

}  // namespace Modules::ArcadeIdleMechanic
