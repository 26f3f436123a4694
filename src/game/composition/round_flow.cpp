#include "game/composition/round_flow.h"

#include "core/game_states/game_states.h"
#include "game/civilians/civilian_signals.h"
#include "game/items/inventory_view.h"
#include "platform/log/log.h"

namespace Modules::MV {

void LevelCompleteProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<CivilianIncrementCounterSignal>().End();
    _view = &resolver.Filter<InventoryView>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _config = &resolver.Inject<GameConfig>();
    _progress = &resolver.Inject<PlayerProgress>();
}

void LevelCompleteProcessing::Init() {
    Player::PlayerConfig* player = _config->playerConfig();
    maxCivilians = player ? player->saveCivilianCount() : 0;
}

void LevelCompleteProcessing::Run() {
    if (_gamePlay->Empty() || _signal->Empty()) {
        return;
    }
    LevelData& level = _progress->GetCurrentLevelData();
    if (level.collectedCivilianCount < maxCivilians) {
        return;
    }
    level.collectedCivilianCount = 0;
    for (platform::ecs::Entity entity : *_view) {
        if (IInventoryPanel* panel = _world->Get<InventoryView>(entity).View) {
            panel->SetCivilianCounter(0, maxCivilians);
        }
    }
    _progress->Save();
    platform::Log::Info(">>> LEVEL COMPLETE ");
    Core::StateFactory::CreateState<Core::RoundCompletedState>(*_world);
}

void GameExit::Resolve(platform::ecs::Resolver& resolver) {
    _progress = &resolver.Inject<PlayerProgress>();
}

void GameExit::Destroy() {
    _progress->Save();
}

}  // namespace Modules::MV
