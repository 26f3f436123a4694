/*
 * Registers the button on its screen's entity, where the step display finds it to set the
 * following id, and turns a click into a show request.
 */
#include "game/tutorials/tutorial_next_step_button.h"

#include "game/tutorials/tutorial_components.h"

namespace Modules::MV {

void TutorialNextStepButton::Init(platform::ecs::World& world, platform::ecs::Entity screen) {
    UI::WordEventButton::Init(world, screen);
    world.GetOrAdd<TutorialNextButton>(screen).Component =
        platform::Ref<TutorialNextStepButton>(this);
}

void TutorialNextStepButton::Do() {
    platform::ecs::World* world = GetWorld();
    // A negative id means there is no step to ask for.
    if (world == nullptr || NextId() < 0) {
        return;
    }
    world->Add<TutorialShowNextSignal>(world->NewEntity()).Id = NextId();
}

}  // namespace Modules::MV
