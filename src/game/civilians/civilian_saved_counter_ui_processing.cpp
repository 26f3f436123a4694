/*
 * Keeps the level's count of rescued civilians and shows it on the inventory panels. Init reads
 * the goal from the player config, and Run does its work only during play: it refreshes the panels
 * when play starts or their number changes, then handles a pending increment by counting, saving
 * and refreshing again.
 */
#include "game/civilians/civilian_saved_counter_ui_processing.h"

#include <limits>

#include "core/game_states/game_states.h"
#include "game/civilians/civilian_signals.h"
#include "game/items/inventory_view.h"

namespace Modules::MV {

void CivilianSavedCounterUIProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<CivilianIncrementCounterSignal>().End();
    _view = &resolver.Filter<InventoryView>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _gamePlayEnter = &resolver.Filter<Core::GamePlayState>().Inc<Core::StateEnter>().End();
    _progress = &resolver.Inject<PlayerProgress>();
    _config = &resolver.Inject<GameConfig>();
}

void CivilianSavedCounterUIProcessing::Init() {
    const Player::PlayerConfig* player = _config->playerConfig();
    // Without a player config the goal falls back to 0.
    _maxCivilians = player != nullptr ? player->saveCivilianCount() : 0;
}

void CivilianSavedCounterUIProcessing::Run() {
    // Increment signals present outside play are not counted here.
    if (_gamePlay->Empty()) {
        return;
    }
    // Screens bind their panels when first shown, which may be after play has started.
    if (!_gamePlayEnter->Empty() || _view->Count() != _panelsShown) {
        ShowCount();
    }
    if (_signal->Empty()) {
        return;
    }
    // Counted once whatever the number of panels: the goal must not depend on the screens.
    int& count = _progress->GetCurrentLevelData().collectedCivilianCount;
    // The count stops at the largest int, because adding one more would overflow.
    count = count < std::numeric_limits<int>::max() ? count + 1 : count;
    _progress->Save();
    ShowCount();
}

void CivilianSavedCounterUIProcessing::ShowCount() {
    // Remembered so that Run can notice a change: with 1 panel shown and 2 now present, the counts
    // differ and it refreshes.
    _panelsShown = _view->Count();
    const int count = _progress->GetCurrentLevelData().collectedCivilianCount;
    for (platform::ecs::Entity entity : *_view) {
        // An entity may hold a null view; it is skipped but still included in the remembered
        // number.
        if (IInventoryPanel* panel = _world->Get<InventoryView>(entity).View) {
            panel->SetCivilianCounter(count, _maxCivilians);
        }
    }
}

}  // namespace Modules::MV
