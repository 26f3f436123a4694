#pragma once

#include "game/composition/game_config.h"
#include "game/progress/player_progress.h"
#include "platform/ecs/systems.h"

namespace Modules::MV {

// Counts rescued civilians towards the level's goal and shows the count on every inventory
// panel: once per frame that released a civilian's reward, however many did, saved at once.
// Each round shows the current level's count as play starts.
class CivilianSavedCounterUIProcessing final : public platform::ecs::IInitSystem,
                                               public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;
    void Run() override;

private:
    void ShowCount();

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _view = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _gamePlayEnter = nullptr;
    PlayerProgress* _progress = nullptr;
    GameConfig* _config = nullptr;
    int _maxCivilians = 0;
    size_t _panelsShown = 0;
};

}  // namespace Modules::MV
