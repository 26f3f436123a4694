/*
 * Creates a show request with the saved step id for each entity that matches the gameplay-entered
 * filter. The id isn't checked here: one without a config entry is logged and dropped when the
 * request is handled.
 */
#include "game/tutorials/tutorial_load_processing.h"

#include "core/game_states/game_states.h"
#include "game/tutorials/tutorial_components.h"

namespace Modules::MV {

void TutorialLoadProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gameplayEntered = &resolver.Filter<Core::GamePlayState>().Inc<Core::StateEnter>().End();
    _progress = &resolver.Inject<PlayerProgress>();
}

void TutorialLoadProcessing::Run() {
    for (platform::ecs::Entity entity : *_gameplayEntered) {
        (void)entity;
        _world->Add<TutorialShowNextSignal>(_world->NewEntity()).Id =
            _progress->Data.tutorialCurrentId;
    }
}

}  // namespace Modules::MV
