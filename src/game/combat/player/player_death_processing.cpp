/*
 * Turns a death found during gameplay into a delayed request on an entity of its own, which
 * PlayerRespawnProcessing counts down and serves.
 */
#include "game/combat/player/player_death_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_components.h"
#include "game/combat/ultimates/ultimate_signals.h"

namespace Modules::MV::Player {

void PlayerDeathProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _dead = &resolver.Filter<Player>().Inc<Health::IsDead>().Exc<PlayerRespawningTag>().End();
}

void PlayerDeathProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity player : *_dead) {
        if (auto* animations = Animations::AnimationsOf(*_world, player)) {
            animations->Death(true, nullptr);
        }
        _world->Add<Ultimates::UltimateViewHideSignal>(_world->NewEntity());
        // The filter excludes this tag, so adding it takes the player out of the set; without it
        // every later frame until the respawn would raise another request.
        _world->Add<PlayerRespawningTag>(player);
        _world->Add<PlayerRespawnSignal>(_world->NewEntity()).Delay = RESPAWN_DELAY;
    }
}

}  // namespace Modules::MV::Player
