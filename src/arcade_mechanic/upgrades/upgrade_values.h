#pragma once

namespace Modules::ArcadeIdleMechanic {

// The current value of an upgrade (capacity, speeds, carrier count), by upgrade id. Until an
// upgrades store provides values, every upgrade reads 0.
class IUpgradeValues {
public:
    virtual ~IUpgradeValues() = default;
    virtual float GetUpgradeValue(int upgradeId) const = 0;
};

class UpgradeValues {
public:
    static float Get(int upgradeId) { return _source ? _source->GetUpgradeValue(upgradeId) : 0.0f; }
    static void SetSource(const IUpgradeValues* source) { _source = source; }

private:
    static inline const IUpgradeValues* _source = nullptr;
};

// Upgrade ids.
struct UpgradeIds {
    static constexpr int PlayerCapacity = 0;
    static constexpr int PlayerInteractionSpeed = 1;
    static constexpr int CarrierCapacity = 3;
    static constexpr int CarrierInteractionSpeed = 4;
    static constexpr int ClientInteractionSpeed = 6;
};

}  // namespace Modules::ArcadeIdleMechanic
