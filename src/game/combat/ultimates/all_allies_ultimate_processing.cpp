/*
 * Applies each UltimateEffectOnAlliesSignal to the living allies on behalf of the owners whose
 * UltimateType matches it. The amount comes from the signal, while the visual effect comes from
 * the owner, so both are needed for anything to happen. AttackUltimateUI creates these signals
 * when its button is used for an ultimate that needs no aiming. Signals are only read here, not
 * removed.
 */
#include "game/combat/ultimates/all_allies_ultimate_processing.h"

#include "core/view_binding/scene_view.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_components.h"
#include "game/combat/ultimates/ultimate_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "platform/app/runtime.h"

namespace Modules::MV::Ultimates {

void AllAlliesUltimateProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signals = &resolver.Filter<UltimateEffectOnAlliesSignal>().End();
    _owners = &resolver.Filter<UltimateOwner>().End();
    // The filters ask for what Affect reads from each ally without checking: Health and SceneView.
    _players = &resolver.Filter<Health::Health>()
                    .Inc<Player::Player>()
                    .Inc<Core::SceneView>()
                    .Exc<Health::IsDead>()
                    .End();
    _assistants = &resolver.Filter<Health::Health>()
                       .Inc<PlayerAssistants::Assistant>()
                       .Inc<Core::SceneView>()
                       .Exc<Health::IsDead>()
                       .End();
}

void AllAlliesUltimateProcessing::Run() {
    for (platform::ecs::Entity signalEntity : *_signals) {
        const UltimateEffectOnAlliesSignal signal =
            _world->Get<UltimateEffectOnAlliesSignal>(signalEntity);
        for (platform::ecs::Entity ownerEntity : *_owners) {
            const UltimateOwner& owner = _world->Get<UltimateOwner>(ownerEntity);
            // A signal whose type no owner has changes nobody's health; the loop goes on after a
            // match, so each owner of that type applies it.
            if (owner.UltimateType != signal.UltimateType) {
                continue;
            }
            Affect(*_players, signal.DamageValue, owner);
            Affect(*_assistants, signal.DamageValue, owner);
        }
    }
}

void AllAlliesUltimateProcessing::Affect(platform::ecs::Filter& allies, float damage,
                                         const UltimateOwner& owner) {
    const platform::ObjectTemplate* effect = owner.TargetAffectedVFX.Get();
    for (platform::ecs::Entity ally : allies) {
        Health::Health& health = _world->Get<Health::Health>(ally);
        // The amount is subtracted, so its sign decides the direction: from a health of 50, an
        // amount of 20 leaves 30 and an amount of -20 asks for 70, before the limit of the
        // maximum.
        health.SetCurrentValue(health.CurrentValue() - damage);
        platform::SceneObject* object = _world->Get<Core::SceneView>(ally).SceneObject.Get();
        // The effect is optional: without a template or a scene object the health has still
        // changed.
        if (effect != nullptr && object != nullptr) {
            platform::Runtime::Current().Scenes().Instantiate(*effect, object);
        }
    }
}

}  // namespace Modules::MV::Ultimates
