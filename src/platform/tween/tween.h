#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/animatable.h"
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_core.h"

namespace platform {

class Transform;

// A handle to a scheduled tween. Copies refer to the same tween; the handle does not keep it
// alive, and once the tween has ended and left the scheduler every call is a no-op and the
// queries read false. Options return the handle, so they chain:
//
//     Tween::Move(transform, {0, 2, 0}, 0.4f).SetEase(Ease::OutBack).OnComplete(done);
//
// Set options before the first frame of the tween and before adding it to a sequence.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // `count` loops in all; -1 loops until killed.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Real time ignores the time scale (menus while the game is paused).
    Tween& SetRealtime(bool realtime = true);
    // Kill-by-target finds the tween through this object, and the tween dies quietly once the
    // object is destroyed. The helpers below set it to the object they animate.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> call);
    Tween& OnUpdate(std::function<void()> call);
    Tween& OnComplete(std::function<void()> call);
    // Called once when the tween ends for any reason (completion included) except the
    // destruction of its target.
    Tween& OnKill(std::function<void()> call);

    // With `complete`: first jump to the end values and fire the completion.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    // Not yet ended (killed or complete).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds since the start, delay included.
    float Elapsed() const;
    // Length of one loop.
    float Duration() const;
    std::shared_ptr<TweenCore> Core() const { return _core.lock(); }

    // Helpers on the current scheduler (Tweens::Current()); they raise std::logic_error when
    // there is none. Each tweens from the value found when play begins.
    static Tween Move(Transform& transform, const glm::vec3& position, float duration);
    static Tween MoveLocal(Transform& transform, const glm::vec3& position, float duration);
    static Tween Scale(Transform& transform, const glm::vec3& scale, float duration);
    static Tween Scale(Transform& transform, float scale, float duration);
    static Tween Rotate(Transform& transform, const glm::quat& rotation, float duration);
    static Tween RotateLocal(Transform& transform, const glm::quat& rotation, float duration);
    // Euler angles in degrees (see QuatFromEuler); turns along the shorter arc.
    static Tween RotateEuler(Transform& transform, const glm::vec3& degrees, float duration);
    static Tween RotateLocalEuler(Transform& transform, const glm::vec3& degrees, float duration);
    // Fill, alpha and colour stay within 0..1 even when the ease overshoots.
    static Tween Fill(IFillTarget& target, float fill, float duration);
    static Tween Fade(IAlphaTarget& target, float alpha, float duration);
    static Tween Tint(IColorTarget& target, const Color& color, float duration);
    // The local scale swings around its start by up to `strength`, `vibrato` times over the
    // duration, dying away and ending exactly at the start. `elasticity` (0..1) is how far it
    // swings to the opposite side. Complete a running punch before starting another on the same
    // transform, or the second starts from a swung scale.
    static Tween PunchScale(Transform& transform, const glm::vec3& strength, float duration,
                            int vibrato = 10, float elasticity = 1.0f);
    // A plain number from `from` to `to`, handed to `onValue` on every update (counters, ...).
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

private:
    std::weak_ptr<TweenCore> _core;
};

}  // namespace platform
