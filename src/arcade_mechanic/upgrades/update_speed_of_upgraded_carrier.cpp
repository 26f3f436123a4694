/*
 * Applies a newly bought speed upgrade to the carriers already in the world. Run needs carriers, a
 * completed upgrade of the right id and the gameplay state all at once, then sets the speed on
 * each carrier's navigation agent.
 */
#include "arcade_mechanic/upgrades/update_speed_of_upgraded_carrier.h"

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "arcade_mechanic/upgrades/upgrades_data.h"
#include "core/game_states/game_states.h"
#include "platform/navigation/navigation_agent.h"

namespace Modules::ArcadeIdleMechanic {

// The upgrade's value is a percentage: a base speed of 4 with a value of 25 gives 4 * 1.25 = 5,
// and a value of 0 leaves the base unchanged.
float UpdateSpeedOfUpgradedCarrier::MaxSpeedWithUpgrades(float maxSpeedWithoutUpgrades) {
    return maxSpeedWithoutUpgrades *
           (1.0f + UpgradeValues::Get(UpgradesData::CarrierSpeedUpgradeId) * 0.01f);
}

void UpdateSpeedOfUpgradedCarrier::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers = &resolver.Filter<CarrierTag>().Inc<Navigation>().End();
    _completed = &resolver.Filter<UpgradeCompletedSignal>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void UpdateSpeedOfUpgradedCarrier::Run() {
    if (_carriers->Empty() || _completed->Empty() || _gamePlay->Empty() || !SpeedUpgraded()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        SpeedUp(carrier);
    }
}

bool UpdateSpeedOfUpgradedCarrier::SpeedUpgraded() const {
    // Several upgrades may complete together, so all signals are searched until one matches.
    for (platform::ecs::Entity signal : *_completed) {
        if (_world->Get<UpgradeCompletedSignal>(signal).UpgradeId ==
            UpgradesData::CarrierSpeedUpgradeId) {
            return true;
        }
    }
    return false;
}

void UpdateSpeedOfUpgradedCarrier::SpeedUp(platform::ecs::Entity carrier) {
    const Navigation& navigation = _world->Get<Navigation>(carrier);
    if (platform::NavigationAgent* agent = navigation.Agent.Get()) {
        // Computed from the stored base, not the agent's current speed, so successive upgrades do
        // not compound.
        agent->speed = MaxSpeedWithUpgrades(navigation.MaxSpeedWithoutUpgrades);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
