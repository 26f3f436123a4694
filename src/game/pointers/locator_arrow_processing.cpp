/*
 * Points the guidance arrows at tagged spots during play. A run first applies the show signals,
 * matching their ids against the tags, and then turns the active arrows toward their targets, so
 * an arrow shown in a run is also aimed in it. Hiding needs no signal of its own:
 * HideAllLocatorArrowsId simply fails the lookup.
 */
#include "game/pointers/locator_arrow_processing.h"

#include "core/game_states/game_states.h"
#include "game/pointers/locator_arrow_component.h"
#include "game/pointers/locator_arrow_components.h"

namespace Modules::MV::Pointers {

void LocatorArrowProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signals = &resolver.Filter<LocatorArrowShowSignal>().End();
    _arrows = &resolver.Filter<LocatorArrow>().End();
    _tags = &resolver.Filter<LocatorArrowTag>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void LocatorArrowProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    // Once a run: after a signal whose id was found, a later unknown id leaves the arrows be.
    bool found = false;
    for (platform::ecs::Entity signal : *_signals) {
        // ShowAt comes first in the expression so that it runs even after a match. Signals 5
        // (tagged) then 99 (unknown) leave the arrows on 5; 99 then 5 hides them and shows them
        // again.
        found = ShowAt(_world->Get<LocatorArrowShowSignal>(signal).Id) || found;
        if (!found) {
            HideAll();
        }
    }
    for (platform::ecs::Entity entity : *_arrows) {
        LocatorArrowComponent* arrow = _world->Get<LocatorArrow>(entity).View.Get();
        if (arrow != nullptr && arrow->IsActive()) {
            arrow->UpdateDir();
        }
    }
}

bool LocatorArrowProcessing::ShowAt(int id) {
    // Stays false when no arrow has a live view, since the tags are searched once per arrow.
    bool found = false;
    for (platform::ecs::Entity entity : *_arrows) {
        LocatorArrowComponent* arrow = _world->Get<LocatorArrow>(entity).View.Get();
        if (arrow == nullptr) {
            continue;
        }
        for (platform::ecs::Entity tagged : *_tags) {
            const LocatorArrowTag& tag = _world->Get<LocatorArrowTag>(tagged);
            // A tagged thing that has gone (a civilian rescued on an earlier visit) is no spot.
            if (tag.Id == id && tag.Transform.Get() != nullptr) {
                // The search goes on after a match, so when several live tags share the id the
                // last one becomes the target.
                arrow->Show(tag.Transform);
                found = true;
            }
        }
    }
    return found;
}

void LocatorArrowProcessing::HideAll() {
    for (platform::ecs::Entity entity : *_arrows) {
        if (LocatorArrowComponent* arrow = _world->Get<LocatorArrow>(entity).View.Get()) {
            arrow->Hide();
        }
    }
}

}  // namespace Modules::MV::Pointers
