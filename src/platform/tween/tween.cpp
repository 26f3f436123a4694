/*
 * Creates ready-made animations for transforms, fills, alphas and colors, and controls running
 * ones through a handle. A factory gives the scheduler a getter for the start, a setter and an end
 * value; those that animate an object also name it as the tween's target. The setters and controls
 * fetch the core on every call and do nothing when there is none, so a spent handle may still be
 * used. The factories keep references to what they animate, which must therefore still exist
 * whenever the getter or setter runs.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "platform/core/math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"

namespace platform {
namespace {

// Creating a tween without a scheduler throws, whereas calls on a handle without a core are
// ignored.
Tweens& Scheduler() {
    Tweens* tweens = Tweens::Current();
    if (tweens == nullptr) {
        throw std::logic_error("No tween scheduler exists");
    }
    return *tweens;
}

// The animated interface as an engine object (a scene component), if it is one.
template <class Interface>
const Object* ObjectOf(const Interface& target) {
    // The cast gives null when the implementing class is not also an Object; the tween then gets a
    // null target.
    return dynamic_cast<const Object*>(&target);
}

Color Clamped(const Color& color) {
    return {std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
            std::clamp(color.b, 0.0f, 1.0f), std::clamp(color.a, 0.0f, 1.0f)};
}

// Offset of a punch at progress t, as a fraction of its strength: a sine wave `vibrato` times
// over, fading linearly to nothing at the end. Swings against the strength are scaled by
// `elasticity`.
float PunchWave(float t, int vibrato, float elasticity) {
    // With vibrato 1 and elasticity 0.5, t = 0.25 gives 0.75 * 1 = 0.75 and t = 0.75 gives 0.25 *
    // -0.5 = -0.125.
    const float wave = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(vibrato) * t);
    return (1.0f - t) * (wave < 0.0f ? wave * elasticity : wave);
}

}  // namespace

// Like the other setters below, this returns the handle even when there is no core, so a chain of
// calls never breaks off.
Tween& Tween::SetDelay(float seconds) {
    if (auto core = Core()) {
        core->SetDelay(seconds);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Core()) {
        core->SetEase(ease);
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto core = Core()) {
        core->SetLoops(count, type);
    }
    return *this;
}

Tween& Tween::SetRealtime(bool realtime) {
    if (auto core = Core()) {
        core->SetRealtime(realtime);
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto core = Core()) {
        core->SetTarget(target);
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> call) {
    if (auto core = Core()) {
        core->OnStart(std::move(call));
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> call) {
    if (auto core = Core()) {
        core->OnUpdate(std::move(call));
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    if (auto core = Core()) {
        core->OnComplete(std::move(call));
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> call) {
    if (auto core = Core()) {
        core->OnKill(std::move(call));
    }
    return *this;
}

// The local shared pointer keeps the core alive until the call returns, even if the call drops its
// other owners.
void Tween::Kill(bool complete) {
    if (auto core = Core()) {
        core->Kill(complete);
    }
}

void Tween::Pause() {
    if (auto core = Core()) {
        core->SetPaused(true);
    }
}

void Tween::Play() {
    if (auto core = Core()) {
        core->SetPaused(false);
    }
}

bool Tween::IsActive() const {
    auto core = Core();
    return core && core->IsActive();
}

// False for a paused tween as well as an ended one; IsActive tells the two apart.
bool Tween::IsPlaying() const {
    auto core = Core();
    return core && core->IsActive() && !core->Paused();
}

// A handle without a core reads 0, the same as a tween that has not moved yet.
float Tween::Elapsed() const {
    auto core = Core();
    return core ? core->Elapsed() : 0.0f;
}

float Tween::Duration() const {
    auto core = Core();
    return core ? core->Duration() : 0.0f;
}

// The end is a point in the world and every update writes a world position, so a moving parent
// does not shift the destination. MoveLocal instead ends at a place relative to the parent.
Tween Tween::Move(Transform& transform, const glm::vec3& position, float duration) {
    return Scheduler()
        .To([&transform] { return transform.Position(); },
            [&transform](const glm::vec3& value) { transform.SetPosition(value); }, position,
            duration)
        .SetTarget(&transform.Object());
}

Tween Tween::MoveLocal(Transform& transform, const glm::vec3& position, float duration) {
    return Scheduler()
        .To([&transform] { return transform.LocalPosition(); },
            [&transform](const glm::vec3& value) { transform.SetLocalPosition(value); }, position,
            duration)
        .SetTarget(&transform.Object());
}

Tween Tween::Scale(Transform& transform, const glm::vec3& scale, float duration) {
    return Scheduler()
        .To([&transform] { return transform.LocalScale(); },
            [&transform](const glm::vec3& value) { transform.SetLocalScale(value); }, scale,
            duration)
        .SetTarget(&transform.Object());
}

// Uses the same factor on all three axes, so a non-uniform scale ends up uniform.
Tween Tween::Scale(Transform& transform, float scale, float duration) {
    return Scale(transform, glm::vec3(scale), duration);
}

Tween Tween::Rotate(Transform& transform, const glm::quat& rotation, float duration) {
    return Scheduler()
        .To([&transform] { return transform.Rotation(); },
            [&transform](const glm::quat& value) { transform.SetRotation(value); }, rotation,
            duration)
        .SetTarget(&transform.Object());
}

Tween Tween::RotateLocal(Transform& transform, const glm::quat& rotation, float duration) {
    return Scheduler()
        .To([&transform] { return transform.LocalRotation(); },
            [&transform](const glm::quat& value) { transform.SetLocalRotation(value); }, rotation,
            duration)
        .SetTarget(&transform.Object());
}

// The angles become a single quaternion before the tween starts, and rotations blend along the
// shorter arc. From no rotation, 270 degrees about one axis therefore turns 90 degrees the other
// way, and 360 degrees does not turn at all.
Tween Tween::RotateEuler(Transform& transform, const glm::vec3& degrees, float duration) {
    return Rotate(transform, QuatFromEuler(degrees), duration);
}

Tween Tween::RotateLocalEuler(Transform& transform, const glm::vec3& degrees, float duration) {
    return RotateLocal(transform, QuatFromEuler(degrees), duration);
}

// Overshooting eases such as OutBack pass the end value, so the setter clamps: on the way to 1 the
// fill holds at 1 during the overshoot.
Tween Tween::Fill(IFillTarget& target, float fill, float duration) {
    return Scheduler()
        .To([&target] { return target.GetFill(); },
            [&target](float value) { target.SetFill(std::clamp(value, 0.0f, 1.0f)); }, fill,
            duration)
        .SetTarget(ObjectOf(target));
}

Tween Tween::Fade(IAlphaTarget& target, float alpha, float duration) {
    return Scheduler()
        .To([&target] { return target.GetAlpha(); },
            [&target](float value) { target.SetAlpha(std::clamp(value, 0.0f, 1.0f)); }, alpha,
            duration)
        .SetTarget(ObjectOf(target));
}

// Each channel is clamped on its own, so an overshoot can hold one channel at its limit while the
// others still move.
Tween Tween::Tint(IColorTarget& target, const Color& color, float duration) {
    return Scheduler()
        .To([&target] { return target.GetColor(); },
            [&target](const Color& value) { target.SetColor(Clamped(value)); }, color, duration)
        .SetTarget(ObjectOf(target));
}

// Runs progress from 0 to 1 and adds a fading wave to the starting scale. The wave's factor is 0
// at progress 1, so the scale comes back to where it began. From scale 1 with strength 0.2 and
// vibrato 1, progress 0.25 gives 1 + 0.2 * 0.75 = 1.15.
Tween Tween::PunchScale(Transform& transform, const glm::vec3& strength, float duration,
                        int vibrato, float elasticity) {
    // A vibrato of 0 would make the sine 0 throughout and the punch invisible. Elasticity 0
    // removes the swings against the strength, and 1 keeps them in full.
    vibrato = std::max(vibrato, 1);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // The start is read on the first update, when play begins.
    auto start = std::make_shared<std::optional<glm::vec3>>();
    return Value(
               0.0f, 1.0f, duration,
               [&transform, start, strength, vibrato, elasticity](float t) {
                   // Copies of the callback share this start through the pointer. It is filled
                   // once and kept for later loops, so they swing around the same scale and do not
                   // build on a scale already punched.
                   if (!*start) {
                       *start = transform.LocalScale();
                   }
                   transform.SetLocalScale(**start + strength * PunchWave(t, vibrato, elasticity));
               })
        .SetTarget(&transform.Object());
}

// The getter returns the fixed `from`, so the start does not depend on when play begins. No target
// is set here; a caller that animates an object adds it, as PunchScale does.
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Scheduler().To([from] { return from; },
                          [onValue = std::move(onValue)](float value) {
                              // Calling an empty std::function would throw, so a tween without a
                              // callback just runs its time.
                              if (onValue) {
                                  onValue(value);
                              }
                          },
                          to, duration);
}

}  // namespace platform
