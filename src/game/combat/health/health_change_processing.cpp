/*
 * Keeps the IsDead tag in step with the health value while a play state exists. The tag is what
 * regeneration and target following use to leave out dead units. Both passes split at 0, so a unit
 * tagged by the first is not untagged by the second.
 */
#include "game/combat/health/health_change_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/health/health_components.h"
#include "platform/audio/audio.h"

namespace Modules::MV::Health {

void HealthChangeProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _alive = &resolver.Filter<Health>().Exc<IsDead>().End();
    _dead = &resolver.Filter<Health>().Inc<IsDead>().End();
}

void HealthChangeProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity entity : *_alive) {
        if (_world->Get<Health>(entity).CurrentValue() <= 0.0f) {
            _world->Add<IsDead>(entity);
            // Requested only on the change to dead: the tag takes the unit out of this filter, so
            // the sound does not repeat every run.
            platform::RequestSound(platform::SoundRequest::Death);
        }
    }
    for (platform::ecs::Entity entity : *_dead) {
        if (_world->Get<Health>(entity).CurrentValue() > 0.0f) {
            _world->Del<IsDead>(entity);
        }
    }
}

}  // namespace Modules::MV::Health
