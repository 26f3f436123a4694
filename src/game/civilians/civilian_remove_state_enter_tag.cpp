/*
 * Strips the spawn-time marker from civilians. It must run after the state-enter systems, because
 * they find civilians spawned in a state by this tag.
 */
#include "game/civilians/civilian_remove_state_enter_tag.h"

#include "game/civilians/civilian_components.h"

namespace Modules::MV {

void CivilianRemoveStateEnterTag::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _civilians = &resolver.Filter<Civilian>().Inc<CivilianStateEnterTag>().End();
}

void CivilianRemoveStateEnterTag::Run() {
    for (platform::ecs::Entity civilian : *_civilians) {
        _world->Del<CivilianStateEnterTag>(civilian);
    }
}

}  // namespace Modules::MV
