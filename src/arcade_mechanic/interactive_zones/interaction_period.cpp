/*
 * Chooses the base period by the interactor's tag, where the first match in the order player,
 * employee, client, self decides, and scales it by the current upgrade value. The value is read on
 * each call, so a caller that wants to notice a new upgrade has to ask again.
 */
#include "arcade_mechanic/interactive_zones/interaction_period.h"

#include <algorithm>

#include "arcade_mechanic/upgrades/upgrade_values.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

// The upgrade is a percentage: a period of 2.0 with 25 gives 1.5. From 100 upwards the factor is
// held at 0, which keeps the period from turning negative.
float WithUpgrade(float period, int upgradeId) {
    return period * std::max(0.0f, 1.0f - 0.01f * UpgradeValues::Get(upgradeId));
}

}  // namespace

float MaxTimeUntilActivationWithUpgrades(platform::ecs::World& world,
                                         platform::ecs::Entity interactor,
                                         const InteractionTimers& timers) {
    if (world.Has<PlayerInteractorTag>(interactor)) {
        return WithUpgrade(timers.PlayerTimeUntilActivationWithoutUpgrades,
                           UpgradeIds::PlayerInteractionSpeed);
    }
    if (world.Has<EmployeeZoneInteractorTag>(interactor)) {
        return WithUpgrade(timers.CarrierTimeUntilActivationWithoutUpgrades,
                           UpgradeIds::CarrierInteractionSpeed);
    }
    if (world.Has<ClientZoneInteractorTag>(interactor)) {
        return WithUpgrade(timers.ClientTimeUntilActivationWithoutUpgrades,
                           UpgradeIds::ClientInteractionSpeed);
    }
    if (world.Has<SelfInteractorTag>(interactor)) {
        // The automatic spawn period is returned as it stands, with no upgrade applied.
        return timers.AutoResourceSpawnTimeWithoutUpgrades;
    }
    return -1.0f;
}

}  // namespace Modules::ArcadeIdleMechanic
