/*
 * Moves, turns and scales the area marker in two ways: small steps on each call while aiming, and
 * tweens during the charge. Both use unscaled time, so slow motion does not hold them back.
 * Prepare has to run before the mask is first shrunk, since it records the scale that the end of
 * the charge restores; Show and StartAnimation both call it first. The burst uses clones, which
 * outlast the marker's own animation.
 */
#include "game/combat/attack_areas/attack_area_visual.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/app/runtime.h"
#include "platform/app/time.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"

namespace Modules::MV::Shooting::AttackAreas {
namespace {

constexpr float kHitEffectLifetime = 2.0f;

// Compares the squared length, so anything shorter than 0.0001 counts as zero. Such a direction
// has no usable heading, and callers then leave the rotation alone.
bool AlmostZero(const glm::vec3& direction) {
    return glm::dot(direction, direction) < 1e-8f;
}

// The marker lies on the ground: it only turns about the vertical, its forward (+z) along the
// direction's horizontal part.
glm::quat LookAlong(const glm::vec3& direction) {
    // Taking x before z measures the angle from +z: direction (1, 0, 0) gives 90 degrees and turns
    // the forward axis onto +x.
    return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

void AttackAreaVisual::Prepare() {
    if (_prepared) {
        return;
    }
    _prepared = true;
    if (platform::SceneObject* mask = _mask.Get()) {
        _startMaskLocalScale = mask->GetTransform().LocalScale();
    }
    platform::SceneObject& object = GetObject();
    object.SetActive(false);
    platform::SceneObject& root = object.Root();
    // Nothing to move when the marker is itself the root or already sits directly under it.
    if (&root != &object && object.Parent() != &root) {
        object.SetParent(&root, true);
    }
}

void AttackAreaVisual::Show(bool shown) {
    Prepare();
    GetObject().SetActive(shown);
}

void AttackAreaVisual::SetDirectionAnimation(const glm::vec3& direction, bool fast) {
    if (AlmostZero(direction)) {
        return;
    }
    platform::Transform& transform = GetObject().GetTransform();
    const glm::quat target = LookAlong(direction);
    if (fast) {
        transform.SetRotation(target);
        return;
    }
    // The share of the remaining turn made in this frame: at 60 frames per second 44 / 60 is about
    // 0.73. Frames longer than 1/44 s are clamped to 1, so a slow frame reaches the target without
    // overshooting.
    const float share = std::clamp(FrameTime() * RotateSpeed, 0.0f, 1.0f);
    transform.SetRotation(glm::slerp(transform.Rotation(), target, share));
}

void AttackAreaVisual::SetPositionAnimation(const glm::vec3& position, bool fast) {
    platform::Transform& transform = GetObject().GetTransform();
    if (fast) {
        transform.SetPosition(position);
        return;
    }
    const float share = std::clamp(FrameTime() * OffsetSpeed, 0.0f, 1.0f);
    transform.SetPosition(glm::mix(transform.Position(), position, share));
}

void AttackAreaVisual::SetScale(float scale) {
    GetObject().GetTransform().SetLocalScale(glm::vec3(scale));
}

void AttackAreaVisual::StartAnimation(float time, const glm::vec3& direction,
                                      const glm::vec3& position) {
    Prepare();
    // Tweens of an earlier charge would otherwise go on driving the same transforms against the
    // new ones.
    KillTweens();
    platform::Transform& transform = GetObject().GetTransform();
    if (platform::SceneObject* mask = _mask.Get()) {
        platform::Transform& maskTransform = mask->GetTransform();
        maskTransform.SetLocalScale(glm::vec3(0.0f));
        _maskTween = platform::Tween::Scale(maskTransform, _maskAnimTargetScale, time)
                         .SetEase(platform::Ease::Linear)
                         .SetRealtime()
                         .OnComplete([this] {
                             // The mask gets its recorded scale back once the marker is hidden, so
                             // the next aim does not start with the charge's final size.
                             GetObject().SetActive(false);
                             if (platform::SceneObject* done = _mask.Get()) {
                                 done->GetTransform().SetLocalScale(_startMaskLocalScale);
                             }
                         });
    }
    // Turning and moving take half the charge: for 0.4 s the marker has settled after 0.2 s while
    // the mask keeps growing. A zero direction keeps the current rotation.
    if (!AlmostZero(direction)) {
        _turnTween = platform::Tween::Rotate(transform, LookAlong(direction), time * 0.5f)
                         .SetEase(platform::Ease::Linear)
                         .SetRealtime();
    }
    _moveTween = platform::Tween::Move(transform, position, time * 0.5f)
                     .SetEase(platform::Ease::Linear)
                     .SetRealtime();
}

void AttackAreaVisual::OnHitAnimation() {
    platform::Runtime& runtime = platform::Runtime::Current();
    for (const platform::Ref<platform::ParticleEffect>& effect : _vfxOnHit) {
        const platform::ParticleEffect* original = effect.Get();
        if (original == nullptr) {
            break;  // the first effect that cannot be made ends the burst
        }
        const platform::Transform& from = original->GetObject().GetTransform();
        platform::SceneObject& clone = runtime.Scenes().Instantiate(original->GetObject());
        clone.SetActive(true);
        // The clone takes the effect's world pose, and below it the x of its world scale on all
        // axes, so it matches the original without being tied to the marker.
        clone.GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
        clone.GetTransform().SetLocalScale(glm::vec3(from.LossyScale().x));
        if (auto* particles = clone.GetComponent<platform::ParticleEffect>()) {
            particles->Play();
        }
        // The clone may be destroyed by something else within the delay, so the call holds a
        // reference it can test and not a bare pointer.
        platform::Ref<platform::SceneObject> handle(&clone);
        runtime.GetTweens().DelayedCall(kHitEffectLifetime, [handle, &runtime] {
            if (platform::SceneObject* alive = handle.Get()) {
                runtime.Scenes().Destroy(*alive);
            }
        });
    }
}

void AttackAreaVisual::OnDestroy() {
    // The mask tween's completion callback captures this, so it must not outlive the marker.
    KillTweens();
}

float AttackAreaVisual::FrameTime() {
    return platform::Time::UnscaledDeltaTime();
}

void AttackAreaVisual::KillTweens() {
    _maskTween.Kill();
    _turnTween.Kill();
    _moveTween.Kill();
}

}  // namespace Modules::MV::Shooting::AttackAreas
