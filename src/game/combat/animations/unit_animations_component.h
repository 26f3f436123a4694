#pragma once

#include <functional>

#include "core/view_binding/view_component.h"
#include "platform/animation/animation_event_receiver.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/render/particle_effect.h"

namespace Modules::MV::Animations {

// The animation facade of a unit: systems drive its animator through these calls, and the
// attack and death clips call back (animation events "OnShotCallback" and "OnDeathCallback")
// at the moment of the shot or blow and at the end of the fall.
class UnitAnimationsComponent : public Core::ViewComponent,
                                public platform::IAnimationEventReceiver {
public:
    using Callback = std::function<void()>;

    static constexpr const char* RunSpeed = "RunSpeed";
    static constexpr const char* AttackTrigger = "AttackTrigger";
    static constexpr const char* DeadState = "DeadState";
    static constexpr const char* JumpTrigger = "Jump";

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::ParticleEffect> _vfxShoot;

    template <class V>
    void Fields(V& v) {
        v("_animator", _animator);
        v("_vfxShoot", _vfxShoot);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

    void Moving(float value);
    void Jump();
    // A pending shot callback is called first, so no shot is ever lost.
    void Attack(Callback onAttackCallback);
    void Death(bool value, Callback onDeathCallback);
    void SetTrigger(const std::string& name);
    void OnShotCallback();
    void OnDeathCallback();
    void ShootVfx();

    void OnAnimationEvent(const std::string& function) override;

private:
    platform::Animator* AnimatorOrNull() const;

    Callback _onShotCallback;
    Callback _onDeathCallback;
};

// Gives systems the unit's animation facade.
struct UnitAnimations {
    platform::Ref<UnitAnimationsComponent> Animations;

    template <class V>
    void Fields(V& v) {
        v("Animations", Animations);
    }
};

// The unit's animation facade, or null when it has none.
inline UnitAnimationsComponent* AnimationsOf(platform::ecs::World& world,
                                             platform::ecs::Entity unit) {
    return world.Has<UnitAnimations>(unit) ? world.Get<UnitAnimations>(unit).Animations.Get()
                                           : nullptr;
}

}  // namespace Modules::MV::Animations
