/*
 * Joins signals to owners by UltimateType and sets the casting trigger of those that match.
 * Resolve stores the world and filters that Run reads. The signals sit on entities of their own,
 * so the type is the only link, and Run reads them without deleting them.
 */
#include "game/combat/ultimates/ultimate_animation_effector.h"

#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/ultimates/ultimate_components.h"
#include "game/combat/ultimates/ultimate_signals.h"

namespace Modules::MV::Ultimates {

void UltimateAnimationEffector::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _owners = &resolver.Filter<UltimateOwner>().Inc<Animations::UnitAnimations>().End();
    _instant = &resolver.Filter<UltimateEffectOnAlliesSignal>().End();
    _released = &resolver.Filter<AttackAreaAimedSignal>().End();
}

void UltimateAnimationEffector::Run() {
    if (_instant->Empty() && _released->Empty()) {
        return;
    }
    for (platform::ecs::Entity entity : *_owners) {
        const UltimateOwner& owner = _world->Get<UltimateOwner>(entity);
        Animations::UnitAnimationsComponent* animations =
            _world->Get<Animations::UnitAnimations>(entity).Animations.Get();
        // An empty trigger name means the owner has no casting animation, and the reference can be
        // empty although the component is there.
        if (owner.CastingAnimationName.empty() || animations == nullptr) {
            continue;
        }
        for (platform::ecs::Entity signal : *_instant) {
            if (_world->Get<UltimateEffectOnAlliesSignal>(signal).UltimateType ==
                owner.UltimateType) {
                animations->SetTrigger(owner.CastingAnimationName);
            }
        }
        // An aimed cast waits for the release, so an aim that is given up sets no trigger.
        for (platform::ecs::Entity signal : *_released) {
            if (_world->Get<AttackAreaAimedSignal>(signal).UltimateType == owner.UltimateType) {
                animations->SetTrigger(owner.CastingAnimationName);
            }
        }
    }
}

}  // namespace Modules::MV::Ultimates
