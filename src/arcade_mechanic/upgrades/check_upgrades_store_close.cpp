/*
 * Decides when an open upgrade store should close, but only marks it with CloseShopTag;
 * CloseUpgradesStore does the closing. Run first handles stores whose interaction ended, then, if
 * the round is over, the remaining open ones. Locked stores are left out of both filters.
 */
#include "arcade_mechanic/upgrades/check_upgrades_store_close.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "core/game_states/game_states.h"

namespace Modules::ArcadeIdleMechanic {

void CheckUpgradesStoreClose::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _leftStores = &resolver.Filter<UpgradeStore>()
                       .Inc<ShopIsOpenedTag>()
                       .Inc<EndInteractionSignal>()
                       .Exc<LockedTag>()
                       .End();
    _openStores = &resolver.Filter<UpgradeStore>().Inc<ShopIsOpenedTag>().Exc<LockedTag>().End();
    _restart = &resolver.Filter<Core::RestartRoundState>().End();
    _completed = &resolver.Filter<Core::RoundCompletedState>().End();
    _failed = &resolver.Filter<Core::RoundFailedState>().End();
}

void CheckUpgradesStoreClose::Run() {
    for (platform::ecs::Entity store : *_leftStores) {
        const platform::ecs::Entity left =
            _world->Get<EndInteractionSignal>(store).InteractorEntity;
        // The end of an interaction by another interactor, or by one no longer alive, leaves the
        // store open.
        if (_world->IsAlive(left) && _world->Has<PlayerInteractorTag>(left)) {
            _world->GetOrAdd<CloseShopTag>(store);
        }
    }
    if (!RoundEnded()) {
        return;
    }
    for (platform::ecs::Entity store : *_openStores) {
        // A store the player has just left may be marked already, so GetOrAdd keeps the request
        // single.
        _world->GetOrAdd<CloseShopTag>(store);
    }
}

bool CheckUpgradesStoreClose::RoundEnded() const {
    return !_restart->Empty() || !_completed->Empty() || !_failed->Empty();
}

}  // namespace Modules::ArcadeIdleMechanic
