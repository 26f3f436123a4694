#pragma once

#include "game/progress/player_progress.h"
#include "platform/ecs/systems.h"

namespace Modules::MV {

// When gameplay is entered, asks for the saved tutorial step, so the tutorial resumes where it
// was left each time a round starts.
class TutorialLoadProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gameplayEntered = nullptr;
    PlayerProgress* _progress = nullptr;
};

}  // namespace Modules::MV
