/*
 * Runs one tutorial panel: Init puts it in its starting state, Show opens it and listens to its
 * button, and a click closes it and then asks for the following step or flushes the prefs. Show,
 * Hide and OpenNextStep do nothing while the id is None. At most one listener is held, with its
 * handle in _listener.
 */
#include "game/tutorials/tutorial_step_ui.h"

#include "core/container/container_host.h"
#include "game/tutorials/tutorial_fade_component.h"
#include "platform/app/runtime.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV {

void TutorialStepUI::Init(platform::ecs::World& world, platform::ecs::Entity) {
    _world = &world;
    world.Add<TutorialStepUIView>(world.NewEntity()).View = platform::Ref<TutorialStepUI>(this);
    // Must come before the Show or Hide below, which already use the fade. Without an installed
    // container it stays null and the panel works without one.
    if (_useFade) {
        TutorialFadeComponent* fade = nullptr;
        if (Core::SceneContainer* scene = Core::SceneContainer::Instance();
            scene != nullptr && scene->IsInstalled()) {
            scene->SafeGetComponent(fade);
        }
        _fade = platform::Ref<TutorialFadeComponent>(fade);
    }
    if (_forceShow) {
        Show();
    } else {
        Hide();
    }
}

void TutorialStepUI::OnDestroy() {
    StopListening();
}

void TutorialStepUI::Show() {
    if (_id == TutorialId::None) {
        return;
    }
    // A second Show would otherwise add a second listener, and one click would open the next step
    // twice.
    StopListening();
    if (platform::Button* button = _toNextStepButton.Get()) {
        _listener = button->AddListener([this] { OpenNextStep(); });
    }
    _onEnter.Invoke();
    GetObject().SetActive(true);
    if (TutorialFadeComponent* fade = _fade.Get(); _useFade && fade != nullptr) {
        fade->Show();
    }
}

void TutorialStepUI::Hide() {
    if (_id == TutorialId::None) {
        return;
    }
    StopListening();
    GetObject().SetActive(false);
    if (TutorialFadeComponent* fade = _fade.Get(); _useFade && fade != nullptr) {
        fade->Hide();
    }
}

void TutorialStepUI::OpenNextStep() {
    if (_id == TutorialId::None) {
        return;
    }
    StopListening();
    _onExit.Invoke();
    Hide();
    if (_nextAction == TutorialNextActions::NextStep && platform::ecs::World::Exists(_world)) {
        // The tutorial id stays and the step goes up by one: a panel at step 2 asks for step 3.
        _world->Add<TutorialShowStep>(_world->NewEntity()) =
            TutorialShowStep{_id, _currentStep + 1};
    } else if (_nextAction == TutorialNextActions::End) {
        platform::Runtime::Current().Prefs().Flush();
    }
}

void TutorialStepUI::StopListening() {
    // A negative handle means no listener, so repeated calls are harmless.
    if (_listener < 0) {
        return;
    }
    if (platform::Button* button = _toNextStepButton.Get()) {
        button->RemoveListener(_listener);
    }
    _listener = -1;
}

}  // namespace Modules::MV
