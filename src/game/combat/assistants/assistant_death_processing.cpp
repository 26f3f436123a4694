#include "game/combat/assistants/assistant_death_processing.h"

#include "arcade_mechanic/player/moving_unit.h"
#include "core/game_states/game_states.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/health/health_components.h"

namespace Modules::MV::PlayerAssistants {

void AssistantDeathProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _fallen = &resolver.Filter<Assistant>().Inc<Health::IsDead>().Exc<AssistantStunTag>().End();
}

void AssistantDeathProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity assistant : *_fallen) {
        if (auto* animations = Animations::AnimationsOf(*_world, assistant)) {
            animations->Death(true, nullptr);
        }
        if (_world->Has<ArcadeIdleMechanic::ColliderComponent>(assistant)) {
            if (platform::Collider* collider =
                    _world->Get<ArcadeIdleMechanic::ColliderComponent>(assistant).Collider.Get()) {
                collider->SetEnabled(false);
            }
        }
        _world->Add<AssistantStunTag>(assistant);
    }
}

}  // namespace Modules::MV::PlayerAssistants
