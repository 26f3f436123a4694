/*
 * Plays the thank-you on civilians whose entry into the before-gratitude state was signalled. The
 * spawn-time CivilianStateEnterTag is not looked at, so a civilian spawned in that state gets no
 * animation from here.
 */
#include "game/civilians/civilian_gratitude_effector.h"

#include "game/civilians/civilian_animator.h"
#include "game/civilians/civilian_components.h"
#include "game/civilians/civilian_signals.h"

namespace Modules::MV {

void CivilianGratitudeEffector::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _civilians = &resolver.Filter<Civilian>()
                      .Inc<BeforeShowGratitudeStateTag>()
                      .Inc<CivilianStateEnterSignal>()
                      .Inc<Animations::UnitAnimations>()
                      .End();
}

void CivilianGratitudeEffector::Run() {
    for (platform::ecs::Entity civilian : *_civilians) {
        // The cast yields null both for a null pointer and for animations of another type, so such
        // civilians are skipped.
        auto* animator =
            dynamic_cast<CivilianAnimator*>(Animations::AnimationsOf(*_world, civilian));
        if (animator != nullptr) {
            animator->ShowGratitude();
        }
    }
}

}  // namespace Modules::MV
