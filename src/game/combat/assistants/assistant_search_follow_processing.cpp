/*
 * During play, gives each assistant that has navigation but no follow target a FollowToTarget
 * aimed at the first player entity. The added component makes the assistant stop matching _idle,
 * so its target and speed are set once and stay until something removes the component.
 */
#include "game/combat/assistants/assistant_search_follow_processing.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "core/game_states/game_states.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/navigation/navigation_components.h"
#include "game/combat/player/player_components.h"

namespace Modules::MV::PlayerAssistants {

void AssistantSearchFollowProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _idle = &resolver.Filter<Assistant>()
                 .Inc<Navigations::Navigation>()
                 .Exc<Navigations::FollowToTarget>()
                 .Exc<ArcadeIdleMechanic::LockedTag>()
                 .End();
    _players = &resolver.Filter<Player::Player>().End();
}

void AssistantSearchFollowProcessing::Run() {
    if (_gamePlay->Empty() || _players->Empty()) {
        return;
    }
    // Only the first player is taken; the Empty check above means the loop has one to assign.
    platform::ecs::Entity player;
    for (platform::ecs::Entity first : *_players) {
        player = first;
        break;
    }
    for (platform::ecs::Entity assistant : *_idle) {
        const AssistantsConfig* config = _world->Get<Assistant>(assistant).AssistantConfig.Get();
        Navigations::FollowToTarget& follow =
            _world->GetOrAdd<Navigations::FollowToTarget>(assistant);
        follow.TargetEntity = player;
        // Without a config the target is still set, with speed 0, so the assistant leaves _idle
        // all the same.
        follow.Speed = config != nullptr ? config->movementSpeed : 0.0f;
    }
}

}  // namespace Modules::MV::PlayerAssistants
