#include "arcade_mechanic/persistence/idle_game_save_loader.h"

#include <algorithm>

#include "arcade_mechanic/persistence/int_array_prefs.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "platform/reflect/record_json.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

// A record stored as JSON under `key`; missing, empty or unreadable text gives an empty record.
template <class Record>
Record ReadRecord(const platform::PreferenceStore& prefs, const std::string& key) {
    const std::string text = prefs.GetString(key);
    if (text.empty()) {
        return Record{};
    }
    try {
        return platform::reflect::FromRecordJson<Record>(text, key);
    } catch (const platform::AssetError& error) {
        platform::Log::Error(std::string("Unreadable save, treated as missing: ") + error.what());
        return Record{};
    }
}

}  // namespace

IdleGameSaveLoader& IdleGameSaveLoader::Instance() {
    static IdleGameSaveLoader instance;
    return instance;
}

void IdleGameSaveLoader::Load(const UnlockablesConfig* unlockablesConfig,
                              const UpgradesConfig* upgradesConfig) {
    if (IsLoaded) {
        return;
    }
    const platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    IsFirstLaunch = prefs.GetInt(SavePaths::IsFirstLaunch(), 1) == 1;
    const size_t unlockables =
        unlockablesConfig != nullptr ? unlockablesConfig->unlockableParameters().size() : 0;
    _unlockablesRemainingCosts =
        IntArrayPrefs::Get(prefs, SavePaths::UnlockablesRemainingCosts(), -1, unlockables);
    const size_t upgrades = upgradesConfig != nullptr ? upgradesConfig->upgrades.size() : 0;
    _currentUpgradeLevels =
        IntArrayPrefs::Get(prefs, SavePaths::CurrentUpgradeLevels(), 0, upgrades);
    _maxOccupiedInventoryId = ReadRecord<OccupiedIdsList>(prefs, SavePaths::OccupiedInventoryIds());
    _inventoryCollection = ReadRecord<SavedInventoryCollection>(prefs, SavePaths::Inventories());
    IsLoaded = true;
}

void IdleGameSaveLoader::Save() const {
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    prefs.SetInt(SavePaths::IsFirstLaunch(), IsFirstLaunch ? 1 : 0);
    IntArrayPrefs::Set(prefs, SavePaths::UnlockablesRemainingCosts(), _unlockablesRemainingCosts);
    IntArrayPrefs::Set(prefs, SavePaths::CurrentUpgradeLevels(), _currentUpgradeLevels);
    prefs.SetString(SavePaths::OccupiedInventoryIds(),
                    platform::reflect::ToRecordJson(_maxOccupiedInventoryId));
    prefs.SetString(SavePaths::Inventories(),
                    platform::reflect::ToRecordJson(_inventoryCollection));
    // One commit for the five keys: a crash keeps either the old save or the new one.
    prefs.Flush();
    ++_saveCount;
}

int IdleGameSaveLoader::GetRemainingCost(int unlockableId) const {
    if (unlockableId < 0 ||
        static_cast<size_t>(unlockableId) >= _unlockablesRemainingCosts.size()) {
        return -1;
    }
    return _unlockablesRemainingCosts[static_cast<size_t>(unlockableId)];
}

void IdleGameSaveLoader::SetRemainingCost(int unlockableId, int remainingCost) {
    if (unlockableId < 0 ||
        static_cast<size_t>(unlockableId) >= _unlockablesRemainingCosts.size()) {
        platform::Log::Error("IdleGameSaveLoader: unlockable id " + std::to_string(unlockableId) +
                             " is outside the saved costs");
        return;
    }
    _unlockablesRemainingCosts[static_cast<size_t>(unlockableId)] = remainingCost;
}

void IdleGameSaveLoader::SetUpgradeLevel(int upgradeId, int level) {
    if (upgradeId < 0 || static_cast<size_t>(upgradeId) >= _currentUpgradeLevels.size()) {
        platform::Log::Error("IdleGameSaveLoader: upgrade id " + std::to_string(upgradeId) +
                             " is outside the saved levels");
        return;
    }
    _currentUpgradeLevels[static_cast<size_t>(upgradeId)] = level;
}

int IdleGameSaveLoader::GetFreeInventoryIdByPrefix(const std::string& prefix) const {
    const std::string key = SavePaths::InventoryIdKey(prefix);
    for (const MaxOccupiedId& entry : _maxOccupiedInventoryId.items) {
        if (entry.inventoryIdKey == key) {
            return entry.maxOccupiedId + 1;
        }
    }
    return 0;
}

void IdleGameSaveLoader::OccupyInventoryIdByPrefix(const std::string& prefix, int id) {
    const std::string key = SavePaths::InventoryIdKey(prefix);
    for (MaxOccupiedId& entry : _maxOccupiedInventoryId.items) {
        if (entry.inventoryIdKey == key) {
            entry.maxOccupiedId = id;
            return;
        }
    }
    _maxOccupiedInventoryId.items.push_back({key, id});
}

std::map<int, int> IdleGameSaveLoader::GetInventory(const std::string& inventoryId) const {
    std::map<int, int> counts;
    for (const SavedInventory& entry : _inventoryCollection.items) {
        if (entry.inventoryId != inventoryId) {
            continue;
        }
        const size_t count =
            std::min(entry.inventoryResourcesIds.size(), entry.resourceCountersInInventory.size());
        for (size_t i = 0; i < count; ++i) {
            counts[entry.inventoryResourcesIds[i]] = entry.resourceCountersInInventory[i];
        }
        break;
    }
    return counts;
}

void IdleGameSaveLoader::SetInventory(const std::string& inventoryId,
                                      const std::map<int, int>& counts) {
    SavedInventory* target = nullptr;
    for (SavedInventory& entry : _inventoryCollection.items) {
        if (entry.inventoryId == inventoryId) {
            target = &entry;
            break;
        }
    }
    if (target == nullptr) {
        target = &_inventoryCollection.items.emplace_back();
        target->inventoryId = inventoryId;
    }
    target->inventoryResourcesIds.clear();
    target->resourceCountersInInventory.clear();
    for (const auto& [type, amount] : counts) {
        target->inventoryResourcesIds.push_back(type);
        target->resourceCountersInInventory.push_back(amount);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
