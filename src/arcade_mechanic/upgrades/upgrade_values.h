#pragma once

namespace Modules::ArcadeIdleMechanic {

// The current value of an upgrade (capacity, speeds, carrier count), by upgrade id.
class IUpgradeValues {
public:
    virtual ~IUpgradeValues() = default;
    virtual float GetUpgradeValue(int upgradeId) const = 0;
};

// What the other systems read an upgrade's value through: the run's upgrades data (the bought
// level times the per-level increase), or a source a test puts in its place. Outside a run
// every upgrade reads 0.
class UpgradeValues {
public:
    static float Get(int upgradeId);
    static void SetSource(const IUpgradeValues* source) { _source = source; }

private:
    static inline const IUpgradeValues* _source = nullptr;
};

// Upgrade ids.
struct UpgradeIds {
    static constexpr int PlayerCapacity = 0;
    static constexpr int PlayerInteractionSpeed = 1;
    static constexpr int AddCarrier = 2;
    static constexpr int CarrierCapacity = 3;
    static constexpr int CarrierInteractionSpeed = 4;
    static constexpr int CarrierSpeed = 5;
    static constexpr int ClientInteractionSpeed = 6;
};

}  // namespace Modules::ArcadeIdleMechanic
