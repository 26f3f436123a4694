#pragma once

#include "game/composition/game_config.h"
#include "game/progress/player_progress.h"
#include "platform/ecs/systems.h"

namespace Modules::MV {

// Completes the round when enough civilians of this level are counted (checked only in frames
// that count one).
class LevelCompleteProcessing final : public platform::ecs::IInitSystem,
                                      public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;
    void Run() override;

    int maxCivilians = 0;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _view = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    GameConfig* _config = nullptr;
    PlayerProgress* _progress = nullptr;
};

// Saves the progress record when the game layer is torn down.
class GameExit final : public platform::ecs::IDestroySystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Destroy() override;

private:
    PlayerProgress* _progress = nullptr;
};

}  // namespace Modules::MV
