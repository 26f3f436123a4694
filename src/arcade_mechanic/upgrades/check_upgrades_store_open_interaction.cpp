/*
 * Turns a completed zone interaction into a request to open the store, left as OpenShopTag for
 * OpenUpgradesStore to act on. The filter drops locked and already open stores, so Run only has to
 * find out who activated the zone.
 */
#include "arcade_mechanic/upgrades/check_upgrades_store_open_interaction.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"

namespace Modules::ArcadeIdleMechanic {

void CheckUpgradesStoreOpenInteraction::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _activatedStores = &resolver.Filter<UpgradeStore>()
                            .Inc<ActivateZoneSignal>()
                            .Exc<LockedTag>()
                            .Exc<ShopIsOpenedTag>()
                            .End();
}

void CheckUpgradesStoreOpenInteraction::Run() {
    for (platform::ecs::Entity store : *_activatedStores) {
        if (ActivatedByPlayer(store)) {
            _world->GetOrAdd<OpenShopTag>(store);
        }
    }
}

// Several interactors may have activated the zone together; one living player among them is
// enough, and an empty list gives false.
bool CheckUpgradesStoreOpenInteraction::ActivatedByPlayer(platform::ecs::Entity store) const {
    for (platform::ecs::Entity activator : _world->Get<ActivateZoneSignal>(store).ActivatedBy) {
        if (_world->IsAlive(activator) && _world->Has<PlayerInteractorTag>(activator)) {
            return true;
        }
    }
    return false;
}

}  // namespace Modules::ArcadeIdleMechanic
