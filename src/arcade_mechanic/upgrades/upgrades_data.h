#pragma once

#include <vector>

#include "arcade_mechanic/upgrades/upgrade_values.h"
#include "arcade_mechanic/upgrades/upgrades_config.h"
#include "platform/ecs/world.h"

namespace Modules::ArcadeIdleMechanic {

// The upgrades of the run: how far each can go (the length of its price list) and the config.
// The bought levels themselves live in the idle save (IdleGameSaveLoader).
class UpgradesData final : public IUpgradeValues {
public:
    static constexpr int PlayerCapacityUpgradeId = UpgradeIds::PlayerCapacity;
    static constexpr int PlayerInteractionSpeedUpgradeId = UpgradeIds::PlayerInteractionSpeed;
    static constexpr int AddCarrierUpgradeId = UpgradeIds::AddCarrier;
    static constexpr int CarrierCapacityUpgradeId = UpgradeIds::CarrierCapacity;
    static constexpr int CarrierInteractionSpeedUpgradeId = UpgradeIds::CarrierInteractionSpeed;
    static constexpr int CarrierSpeedUpgradeId = UpgradeIds::CarrierSpeed;
    static constexpr int ClientInteractionSpeedUpgradeId = UpgradeIds::ClientInteractionSpeed;

    // The instance of the current run.
    static UpgradesData& Instance();

    // Keeps the config and each entry's top level; called once the idle save is loaded. Saved
    // levels outside 0 to an upgrade's top level (a damaged store) are reported and clamped.
    void Init(const UpgradesConfig* upgradesConfig);

    // The bought level, or -1 when the id lies beyond the saved levels.
    int GetCurrentLevel(int upgradeId) const;
    // The number of prices of the id's config entry, or -1 when there is none.
    int GetMaxLevel(int upgradeId) const;
    // The price of going from `level` to the next one, or -1 when there is no such price.
    int GetPriceForLevel(int upgradeId, int level) const;
    // The per-level increase times the bought level; 0 for an upgrade the config does not list.
    float GetUpgradeValue(int upgradeId) const override;
    // Stores a new level with a save request and announces it (UpgradeCompletedSignal); ids
    // beyond the saved levels or the config and levels beyond the top change nothing.
    void SetCurrentLevel(int upgradeId, int targetLevel, platform::ecs::World& world);

    // The description of the first config entry of the id, or null.
    const UpgradesParameters* Find(int upgradeId) const;

private:
    void ClampSavedLevels();

    std::vector<int> _maxLevels;
    const UpgradesConfig* _upgradesConfig = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
