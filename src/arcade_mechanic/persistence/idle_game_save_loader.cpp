/*
 * Moves the idle economy between the preference store and memory. Load fills the arrays and
 * records once, the getters and setters then work on memory alone, and Save or WritePaymentKeys
 * copies the state back to the store. Costs and levels are plain arrays indexed by id, while
 * inventories and the highest given-out ids are lists searched by their text key. A setter
 * therefore changes nothing in the store until one of the two write methods runs.
 */
#include "arcade_mechanic/persistence/idle_game_save_loader.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "arcade_mechanic/persistence/int_array_prefs.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "platform/prefs/stored_record.h"
#include "platform/reflect/record_json.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

// The first-launch flag: on while it was never stored; a stored value that is not the integer
// 1 (0, any other number, a text) means the starting money was already given once.
bool ReadFirstLaunch(const platform::PreferenceStore& prefs) {
    const std::string key = SavePaths::IsFirstLaunch();
    if (!prefs.HasKey(key)) {
        return true;
    }
    const std::optional<int64_t> stored = prefs.FindInt(key);
    if (!stored) {
        platform::Log::Error(key + " holds a text, not a number: read as not the first launch");
    }
    // An empty optional is unequal to 1, so a stored text gives false just as a stored 0 does.
    return stored == 1;
}

// A record stored as JSON under `key`; a missing or empty text gives the empty record.
template <class Record>
Record ReadRecord(platform::PreferenceStore& prefs, const std::string& key) {
    const std::string text = prefs.GetString(key);
    // The empty text is handled here, so the record reader gets only keys that hold something.
    return text.empty() ? Record{} : platform::ReadStoredRecord<Record>(prefs, key, text);
}

// Pads `values` with `fill` up to `size` elements; a longer array keeps its length.
void GrowTo(std::vector<int>& values, size_t size, int fill) {
    if (values.size() < size) {
        values.resize(size, fill);
    }
}

// Sets element `id`, growing the array when the id lies beyond it. False for a negative id.
bool SetGrowing(std::vector<int>& values, int id, int value, int fill) {
    if (id < 0) {
        return false;
    }
    // The size needed is one more than the id: setting id 5 in an array of 3 makes it 6 long, with
    // 3 and 4 holding the fill value. The negative check has to come first, since the cast would
    // turn -1 into a huge size.
    GrowTo(values, static_cast<size_t>(id) + 1, fill);
    values[static_cast<size_t>(id)] = value;
    return true;
}

}  // namespace

IdleGameSaveLoader& IdleGameSaveLoader::Instance() {
    return platform::Runtime::Current().RunState<IdleGameSaveLoader>();
}

void IdleGameSaveLoader::Load(const UnlockablesConfig* unlockablesConfig,
                              const UpgradesConfig* upgradesConfig) {
    // A second load would replace the values changed in memory since the first one, so it is
    // ignored.
    if (IsLoaded) {
        return;
    }
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    IsFirstLaunch = ReadFirstLaunch(prefs);
    // A missing config counts as size 0: nothing is padded, and a stored array keeps the length it
    // was saved with.
    const size_t unlockables =
        unlockablesConfig != nullptr ? unlockablesConfig->unlockableParameters().size() : 0;
    _unlockablesRemainingCosts =
        IntArrayPrefs::Get(prefs, SavePaths::UnlockablesRemainingCosts(), NoSavedCost, unlockables);
    // Get pads only when the key is missing. A stored array may be shorter than the config, or
    // empty after a decoding error, so it is filled up here: a saved 5, 0 with four unlockables
    // becomes 5, 0, -1, -1.
    GrowTo(_unlockablesRemainingCosts, unlockables, NoSavedCost);
    const size_t upgrades = upgradesConfig != nullptr ? upgradesConfig->upgrades.size() : 0;
    _currentUpgradeLevels =
        IntArrayPrefs::Get(prefs, SavePaths::CurrentUpgradeLevels(), NoSavedLevel, upgrades);
    GrowTo(_currentUpgradeLevels, upgrades, NoSavedLevel);
    _maxOccupiedInventoryId = ReadRecord<OccupiedIdsList>(prefs, SavePaths::OccupiedInventoryIds());
    _inventoryCollection = ReadRecord<SavedInventoryCollection>(prefs, SavePaths::Inventories());
    IsLoaded = true;
}

// Save is const because it changes only the store and the mutable counter. The keys and formats
// must match those read in Load, otherwise the next run starts from defaults.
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

// Uses the same keys and encodings as Save, so the full save that follows simply writes over them.
// It does not count as a save in _saveCount.
void IdleGameSaveLoader::WritePaymentKeys() const {
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    IntArrayPrefs::Set(prefs, SavePaths::UnlockablesRemainingCosts(), _unlockablesRemainingCosts);
    prefs.SetString(SavePaths::Inventories(),
                    platform::reflect::ToRecordJson(_inventoryCollection));
}

int IdleGameSaveLoader::GetRemainingCost(int unlockableId) const {
    // An id outside the array reads as "no saved cost" and does not grow it. The negative test
    // precedes the cast for the same reason as in SetGrowing.
    if (unlockableId < 0 ||
        static_cast<size_t>(unlockableId) >= _unlockablesRemainingCosts.size()) {
        return NoSavedCost;
    }
    return _unlockablesRemainingCosts[static_cast<size_t>(unlockableId)];
}

void IdleGameSaveLoader::SetRemainingCost(int unlockableId, int remainingCost) {
    if (!SetGrowing(_unlockablesRemainingCosts, unlockableId, remainingCost, NoSavedCost)) {
        platform::Log::Error("IdleGameSaveLoader: unlockable id " + std::to_string(unlockableId) +
                             " cannot be saved (ids start at 0)");
    }
}

void IdleGameSaveLoader::SetUpgradeLevel(int upgradeId, int level) {
    if (!SetGrowing(_currentUpgradeLevels, upgradeId, level, NoSavedLevel)) {
        platform::Log::Error("IdleGameSaveLoader: upgrade id " + std::to_string(upgradeId) +
                             " cannot be saved (ids start at 0)");
    }
}

// Gives the number after the highest one recorded, without reserving it: until
// OccupyInventoryIdByPrefix is called, the same number comes back. A recorded 4 gives 5, while a
// recorded -7 is raised to -1 and gives 0. The largest 64-bit value is returned unchanged, because
// adding 1 would overflow.
int64_t IdleGameSaveLoader::GetFreeInventoryIdByPrefix(const std::string& prefix) const {
    const std::string key = SavePaths::InventoryIdKey(prefix);
    for (const MaxOccupiedId& entry : _maxOccupiedInventoryId.items) {
        if (entry.inventoryIdKey == key) {
            // A damaged number never wraps round to ids already given out.
            return entry.maxOccupiedId < std::numeric_limits<int64_t>::max()
                       ? std::max<int64_t>(entry.maxOccupiedId, -1) + 1
                       : entry.maxOccupiedId;
        }
    }
    // A prefix that was never recorded starts at 0.
    return 0;
}

void IdleGameSaveLoader::OccupyInventoryIdByPrefix(const std::string& prefix, int64_t id) {
    const std::string key = SavePaths::InventoryIdKey(prefix);
    for (MaxOccupiedId& entry : _maxOccupiedInventoryId.items) {
        if (entry.inventoryIdKey == key) {
            // The given id replaces the recorded one without a comparison, so the latest call
            // decides which number is free next.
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
        // The two lists are paired by position. If a stored record has lists of different lengths,
        // the surplus of the longer one is ignored: three ids with two counts give two entries.
        const size_t count =
            std::min(entry.inventoryResourcesIds.size(), entry.resourceCountersInInventory.size());
        for (size_t i = 0; i < count; ++i) {
            counts[entry.inventoryResourcesIds[i]] = entry.resourceCountersInInventory[i];
        }
        // Only the first record with this id counts, which is also the one SetInventory updates.
        // An unknown id gives an empty map.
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
        // The pointer is taken after the list has grown, and the list does not grow again below,
        // so it stays valid.
        target = &_inventoryCollection.items.emplace_back();
        target->inventoryId = inventoryId;
    }
    // Both lists are rebuilt from scratch, so a resource absent from the new counts disappears
    // from the record and the lists stay equally long.
    target->inventoryResourcesIds.clear();
    target->resourceCountersInInventory.clear();
    for (const auto& [type, amount] : counts) {
        target->inventoryResourcesIds.push_back(type);
        target->resourceCountersInInventory.push_back(amount);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
