/*
 * Acts on CloseShopTag: clears the open mark, raises ClosedShopSignal and asks the UI to hide the
 * store's layer through a new entity.
 */
#include "arcade_mechanic/upgrades/close_upgrades_store.h"

#include "arcade_mechanic/upgrades/open_upgrades_store.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "ui_screens/ui_components.h"

namespace Modules::ArcadeIdleMechanic {

void CloseUpgradesStore::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _toClose = &resolver.Filter<UpgradeStore>().Inc<CloseShopTag>().End();
}

void CloseUpgradesStore::Run() {
    for (platform::ecs::Entity store : *_toClose) {
        _world->Del<ShopIsOpenedTag>(store);
        // The request is consumed here; left in place, it would close the store and hide the layer
        // again on the next run.
        _world->Del<CloseShopTag>(store);
        _world->GetOrAdd<ClosedShopSignal>(store);
        _world->Add<UI::ShowScreenTag>(_world->NewEntity()) = {OpenUpgradesStore::StoreScreenLayer,
                                                               UI::kHideLayerId};
    }
}

}  // namespace Modules::ArcadeIdleMechanic
