/*
 * Enters both state-creating buttons in the type registry, each under a string that equals its
 * class name.
 */
#include "core/game_states/game_states_types.h"

#include "core/game_states/state_buttons.h"
#include "platform/reflect/type_registry.h"

namespace Modules::Core {

void RegisterGameStatesTypes() {
    using platform::reflect::TypeRegistry;
    TypeRegistry::Register<StateTransitionButton>("StateTransitionButton");
    TypeRegistry::Register<TTSButton>("TTSButton");
}

}  // namespace Modules::Core
