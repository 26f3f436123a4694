/*
 * Turns button presses into new state entities: one creates the state held in its field, the other
 * GamePlayState, and neither acts without a world.
 */
#include "core/game_states/state_buttons.h"

namespace Modules::Core {

void StateTransitionButton::Do() {
    if (platform::ecs::World* world = GetWorld()) {
        CreateState(_state, *world);
    }
}

void TTSButton::Init(platform::ecs::World& world, platform::ecs::Entity) {
    _world = &world;
}

void TTSButton::OnPointerDown(const platform::PointerEventData&) {
    if (platform::ecs::World::Exists(_world)) {
        StateFactory::CreateState<GamePlayState>(*_world);
    }
}

}  // namespace Modules::Core
