#pragma once

#include <string>

#include "game/composition/game_config.h"
#include "game/progress/player_progress.h"
#include "platform/ecs/systems.h"
#include "platform/tween/tween.h"

namespace Modules::MV {

// Shows the requested tutorial steps: saves the step as the current one, switches the tutorial
// screen (the text arrives 0.15 s of real time later, so a quick run of steps shows only the
// newest), shows the arrows of the step's type and hides the others, and tells the step watcher
// which step is current. Then applies the text updates to the screens' labels.
class TutorialShowNextProcessing final : public platform::ecs::IRunSystem,
                                         public platform::ecs::IDestroySystem {
public:
    static constexpr float kTextDelay = 0.15f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;
    void Destroy() override;

private:
    void ShowStep(int id);
    void ShowDescription(const TutorialParameters& step);
    void ShowArrows(TutorialType type);
    void ApplyTexts();
    void RequestText(const std::string& text);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _requests = nullptr;
    platform::ecs::Filter* _textUpdates = nullptr;
    platform::ecs::Filter* _texts = nullptr;
    platform::ecs::Filter* _buttons = nullptr;
    platform::ecs::Filter* _arrows = nullptr;
    GameConfig* _config = nullptr;
    PlayerProgress* _progress = nullptr;
    platform::Tween _tw;    // the pending delayed text, if any
    int _followingId = -1;  // the step after the one shown, for the tap-to-continue buttons
};

}  // namespace Modules::MV
