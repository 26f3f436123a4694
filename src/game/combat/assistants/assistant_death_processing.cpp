/*
 * Puts an ally down when it carries IsDead but not yet AssistantStunTag, and only during gameplay.
 * Run plays the death, switches the collider off and adds the stun tag, which is the memory that
 * this death was handled; the respawn step removes it. If the ally owns an ultimate, its type is
 * passed to HideUltimateButtons.
 */
#include "game/combat/assistants/assistant_death_processing.h"

#include "arcade_mechanic/player/moving_unit.h"
#include "core/game_states/game_states.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/ultimates/attack_ultimate_ui.h"
#include "game/combat/ultimates/ultimate_components.h"

namespace Modules::MV::PlayerAssistants {

void AssistantDeathProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _fallen = &resolver.Filter<Assistant>().Inc<Health::IsDead>().Exc<AssistantStunTag>().End();
    _ultimateButtons = &resolver.Filter<Ultimates::AttackUltimateView>().End();
}

void AssistantDeathProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity assistant : *_fallen) {
        if (auto* animations = Animations::AnimationsOf(*_world, assistant)) {
            // No callback is needed at the end of the fall, but one still pending from an earlier
            // Death call is run now.
            animations->Death(true, nullptr);
        }
        if (_world->Has<ArcadeIdleMechanic::ColliderComponent>(assistant)) {
            if (platform::Collider* collider =
                    _world->Get<ArcadeIdleMechanic::ColliderComponent>(assistant).Collider.Get()) {
                collider->SetEnabled(false);
            }
        }
        // Plain Add fits because the filter leaves out allies that have the tag already. From here
        // on the ally no longer matches, so the fall is not restarted each frame.
        _world->Add<AssistantStunTag>(assistant);
        if (_world->Has<Ultimates::UltimateOwner>(assistant)) {
            HideUltimateButtons(_world->Get<Ultimates::UltimateOwner>(assistant).UltimateType);
        }
    }
}

// A fallen ally's ultimate cannot be used until the next wave shows its button again.
void AssistantDeathProcessing::HideUltimateButtons(Ultimates::UltimateType type) {
    for (platform::ecs::Entity entity : *_ultimateButtons) {
        Ultimates::AttackUltimateUI* button =
            _world->Get<Ultimates::AttackUltimateView>(entity).View.Get();
        // Buttons are matched by type and not by owner, so if two allies had the same ultimate
        // type, the fall of one would hide the button for both.
        if (button != nullptr && button->GetUltimateType() == type) {
            button->Hide();
        }
    }
}

}  // namespace Modules::MV::PlayerAssistants
