/*
 * Acts on OpenShopTag: marks the store open, raises OpenedShopSignal and asks the UI for the
 * store's screen through a new entity.
 */
#include "arcade_mechanic/upgrades/open_upgrades_store.h"

#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "ui_screens/ui_components.h"

namespace Modules::ArcadeIdleMechanic {

void OpenUpgradesStore::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _toOpen = &resolver.Filter<UpgradeStore>().Inc<OpenShopTag>().End();
}

void OpenUpgradesStore::Run() {
    for (platform::ecs::Entity store : *_toOpen) {
        _world->GetOrAdd<ShopIsOpenedTag>(store);
        // Consumed, so that the screen is requested once per opening.
        _world->Del<OpenShopTag>(store);
        _world->GetOrAdd<OpenedShopSignal>(store);
        _world->Add<UI::ShowScreenTag>(_world->NewEntity()) = {StoreScreenLayer, StoreScreenId};
    }
}

}  // namespace Modules::ArcadeIdleMechanic
