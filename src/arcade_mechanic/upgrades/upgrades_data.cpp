/*
 * Answers what level an upgrade has, what the next one costs and what value it gives, by joining
 * the config with the levels in the idle save. Init must run after the save is loaded: it derives
 * the top levels from the price lists and then brings stored levels into range. SetCurrentLevel
 * writes a new level back to the save and adds entities that request saving and announce the
 * change. UpgradeValues::Get is the static way in for readers of a value, with a replaceable
 * source.
 */
#include "arcade_mechanic/upgrades/upgrades_data.h"

#include <algorithm>
#include <string>

#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/persistence/save_components.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::ArcadeIdleMechanic {

float UpgradeValues::Get(int upgradeId) {
    // The source is asked before the runtime, so it also works outside a run. It is a plain
    // pointer: reset it with SetSource(nullptr) before the object goes away.
    if (_source != nullptr) {
        return _source->GetUpgradeValue(upgradeId);
    }
    if (platform::Runtime::TryCurrent() == nullptr) {
        return 0.0f;
    }
    return UpgradesData::Instance().GetUpgradeValue(upgradeId);
}

UpgradesData& UpgradesData::Instance() {
    return platform::Runtime::Current().RunState<UpgradesData>();
}

void UpgradesData::Init(const UpgradesConfig* upgradesConfig) {
    _upgradesConfig = upgradesConfig;
    // Clearing first lets a repeated Init replace the top levels instead of appending to them.
    _maxLevels.clear();
    if (upgradesConfig != nullptr) {
        for (const UpgradesParameters& parameters : upgradesConfig->upgrades) {
            _maxLevels.push_back(static_cast<int>(parameters.pricesByLevel.size()));
        }
    }
    // Has to come after the loop, since the clamp uses the new top levels. Without a config the
    // list is empty and no saved level is touched.
    ClampSavedLevels();
}

// A stored level below 0 or above the top (a damaged store, or a config that has since lost
// prices) would give a negative or unbought value; it is read as the nearest level that exists.
void UpgradesData::ClampSavedLevels() {
    IdleGameSaveLoader& save = IdleGameSaveLoader::Instance();
    // A copy, so the loop keeps reading the levels as they were stored while SetUpgradeLevel
    // changes the save.
    const std::vector<int> levels = save.GetCurrentUpgradeLevels();
    const size_t count = std::min(levels.size(), _maxLevels.size());
    for (size_t id = 0; id < count; ++id) {
        // With three prices a stored 5 becomes 3 and a stored -2 becomes 0.
        const int clamped = std::clamp(levels[id], 0, _maxLevels[id]);
        if (clamped == levels[id]) {
            continue;
        }
        platform::Log::Error(SavePaths::CurrentUpgradeLevels() + ": upgrade " + std::to_string(id) +
                             " is stored at level " + std::to_string(levels[id]) +
                             ", outside 0 to " + std::to_string(_maxLevels[id]) + ": read as " +
                             std::to_string(clamped));
        save.SetUpgradeLevel(static_cast<int>(id), clamped);
    }
}

int UpgradesData::GetCurrentLevel(int upgradeId) const {
    const std::vector<int>& levels = IdleGameSaveLoader::Instance().GetCurrentUpgradeLevels();
    if (upgradeId < 0 || static_cast<size_t>(upgradeId) >= levels.size()) {
        return -1;
    }
    return levels[static_cast<size_t>(upgradeId)];
}

int UpgradesData::GetMaxLevel(int upgradeId) const {
    if (upgradeId < 0 || static_cast<size_t>(upgradeId) >= _maxLevels.size()) {
        return -1;
    }
    return _maxLevels[static_cast<size_t>(upgradeId)];
}

const UpgradesParameters* UpgradesData::Find(int upgradeId) const {
    if (_upgradesConfig == nullptr) {
        return nullptr;
    }
    for (const UpgradesParameters& parameters : _upgradesConfig->upgrades) {
        if (parameters.upgradeId == upgradeId) {
            // Points into the config's own vector, so it is valid only while the config lives and
            // that vector is unchanged.
            return &parameters;
        }
    }
    return nullptr;
}

int UpgradesData::GetPriceForLevel(int upgradeId, int level) const {
    const UpgradesParameters* parameters = Find(upgradeId);
    // At the top level `level` equals the number of prices, so the answer is -1: there is no next
    // step to pay for.
    if (parameters == nullptr || level < 0 ||
        static_cast<size_t>(level) >= parameters->pricesByLevel.size()) {
        return -1;
    }
    return parameters->pricesByLevel[static_cast<size_t>(level)];
}

float UpgradesData::GetUpgradeValue(int upgradeId) const {
    const UpgradesParameters* parameters = Find(upgradeId);
    if (parameters == nullptr) {
        return 0.0f;
    }
    // An id beyond the saved levels has bought nothing.
    const int level = std::max(GetCurrentLevel(upgradeId), 0);
    // An increase of 20 per level gives 60 at level 3.
    return static_cast<float>(parameters->valueIncreasePerLevel) * static_cast<float>(level);
}

void UpgradesData::SetCurrentLevel(int upgradeId, int targetLevel, platform::ecs::World& world) {
    const int maxLevel = GetMaxLevel(upgradeId);
    // Only ids and range are checked; payment and comparison with the current level are left to
    // the caller.
    if (GetCurrentLevel(upgradeId) < 0 || maxLevel < 0 || targetLevel < 0 ||
        targetLevel > maxLevel) {
        return;
    }
    // The level is stored before the entities are added, so code reacting to them reads the new
    // level.
    IdleGameSaveLoader::Instance().SetUpgradeLevel(upgradeId, targetLevel);
    world.Add<SaveIdleGameTag>(world.NewEntity());
    world.Add<UpgradeCompletedSignal>(world.NewEntity()) = {upgradeId, targetLevel};
}

}  // namespace Modules::ArcadeIdleMechanic
