/*
 * Clones an owner's casting effect onto its scene object when a signal of the same UltimateType is
 * present. Resolve has to come first, since Run works on the filters it stores. Signals are only
 * read, so one still present at the next Run would add another clone.
 */
#include "game/combat/ultimates/ultimate_caster_vfx_effector.h"

#include "core/view_binding/scene_view.h"
#include "game/combat/ultimates/ultimate_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "platform/app/runtime.h"

namespace Modules::MV::Ultimates {
namespace {

// An owner without an effect, or whose scene object is gone, gets nothing. The clone is not kept,
// so giving up the aim does not remove it from here.
void Attach(const UltimateOwner& owner, platform::SceneObject* object) {
    if (const platform::ObjectTemplate* effect = owner.CasterCastingVFX.Get();
        effect != nullptr && object != nullptr) {
        platform::Runtime::Current().Scenes().Instantiate(*effect, object);
    }
}

}  // namespace

void UltimateCasterVFXEffector::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _owners = &resolver.Filter<UltimateOwner>().Inc<Core::SceneView>().End();
    _instant = &resolver.Filter<UltimateEffectOnAlliesSignal>().End();
    _aimStarts = &resolver.Filter<AttackAreaAimSignal>().End();
}

void UltimateCasterVFXEffector::Run() {
    if (_instant->Empty() && _aimStarts->Empty()) {
        return;
    }
    for (platform::ecs::Entity entity : *_owners) {
        const UltimateOwner& owner = _world->Get<UltimateOwner>(entity);
        platform::SceneObject* object = _world->Get<Core::SceneView>(entity).SceneObject.Get();
        for (platform::ecs::Entity signal : *_instant) {
            if (_world->Get<UltimateEffectOnAlliesSignal>(signal).UltimateType ==
                owner.UltimateType) {
                Attach(owner, object);
            }
        }
        // The effect appears as aiming starts, while the casting animation waits for the release.
        for (platform::ecs::Entity signal : *_aimStarts) {
            if (_world->Get<AttackAreaAimSignal>(signal).UltimateType == owner.UltimateType) {
                Attach(owner, object);
            }
        }
    }
}

}  // namespace Modules::MV::Ultimates
