/*
 * Passes a unit's movement, attack, jump and death to its animator and hands the clips' events
 * back to the caller. Attack and Death store a callback and set the animator; later
 * OnAnimationEvent receives the clip's event by name and runs the stored callback once. Without an
 * animator the calls still store their callbacks but play nothing.
 */
#include "game/combat/animations/unit_animations_component.h"

#include <utility>

#include "platform/app/runtime.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Animations {
namespace {

// Takes the callback out before calling it: it may store a new one.
void CallAndClear(UnitAnimationsComponent::Callback& callback) {
    // If the call itself runs Attack, the field is already null there, so the old callback is not
    // called twice and the new one is not wiped on return.
    if (UnitAnimationsComponent::Callback call = std::exchange(callback, nullptr)) {
        call();
    }
}

constexpr float kShootVfxLifetime = 1.0f;

}  // namespace

void UnitAnimationsComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                         bool) {
    world.GetOrAdd<UnitAnimations>(entity).Animations =
        platform::Ref<UnitAnimationsComponent>(this);
}

platform::Animator* UnitAnimationsComponent::AnimatorOrNull() const {
    // The assigned animator wins over one on the unit's own object. HasOwner is checked first
    // because GetObject needs an owner.
    if (platform::Animator* animator = _animator.Get()) {
        return animator;
    }
    return HasOwner() ? GetObject().GetComponent<platform::Animator>() : nullptr;
}

void UnitAnimationsComponent::Moving(float value) {
    if (platform::Animator* animator = AnimatorOrNull()) {
        animator->SetFloat(RunSpeed, value);
    }
}

void UnitAnimationsComponent::Jump() {
    SetTrigger(JumpTrigger);
}

void UnitAnimationsComponent::Attack(Callback onAttackCallback) {
    CallAndClear(_onShotCallback);
    _onShotCallback = std::move(onAttackCallback);
    SetTrigger(AttackTrigger);
}

void UnitAnimationsComponent::Death(bool value, Callback onDeathCallback) {
    // This also runs when value is false, so standing a unit up before its death clip ends still
    // delivers the pending callback.
    CallAndClear(_onDeathCallback);
    _onDeathCallback = std::move(onDeathCallback);
    if (platform::Animator* animator = AnimatorOrNull()) {
        animator->SetBool(DeadState, value);
    }
}

void UnitAnimationsComponent::SetTrigger(const std::string& name) {
    if (platform::Animator* animator = AnimatorOrNull()) {
        animator->SetTrigger(name);
    }
}

void UnitAnimationsComponent::OnShotCallback() {
    // The effect does not depend on a pending callback: a clip event with none stored still shows
    // it.
    ShootVfx();
    CallAndClear(_onShotCallback);
}

void UnitAnimationsComponent::OnDeathCallback() {
    CallAndClear(_onDeathCallback);
}

void UnitAnimationsComponent::ShootVfx() {
    const platform::ParticleEffect* effect = _vfxShoot.Get();
    platform::Runtime* runtime = platform::Runtime::TryCurrent();
    if (effect == nullptr || runtime == nullptr) {
        return;
    }
    const platform::SceneObject& source = effect->GetObject();
    platform::SceneObject& clone = runtime->Scenes().Instantiate(source, nullptr);
    // The clone has no parent, so it takes its pose from the source here and does not follow the
    // unit afterwards.
    clone.GetTransform().SetPositionAndRotation(source.GetTransform().Position(),
                                                source.GetTransform().Rotation());
    if (auto* played = clone.GetComponent<platform::ParticleEffect>()) {
        played->Play(true);
    }
    // The delayed call keeps a Ref, not a raw pointer, because the clone may be destroyed within
    // that second; Get then gives null and nothing is done.
    platform::Ref<platform::SceneObject> owned(&clone);
    runtime->GetRoutines().Delay(kShootVfxLifetime, [owned] {
        if (platform::SceneObject* object = owned.Get()) {
            platform::Runtime::Current().Scenes().Destroy(*object);
        }
    });
}

void UnitAnimationsComponent::OnAnimationEvent(const std::string& function) {
    // The names must match the events set in the clips; other names are ignored.
    if (function == "OnShotCallback") {
        OnShotCallback();
    } else if (function == "OnDeathCallback") {
        OnDeathCallback();
    }
}

}  // namespace Modules::MV::Animations
