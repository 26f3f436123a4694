#pragma once

#include <optional>

#include "platform/animation/animation_pose.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/clip_binding.h"

namespace platform {

// An Animator's blend over a transition's duration, from the pose of the state it left to the
// state it now plays. The state left plays on beneath the blend at its own speed; a blend that
// was itself interrupted starts instead from the pose it showed, frozen. Properties that only
// one side animates blend from or towards the value they had when the blend began, which is
// the value they keep afterwards.
class AnimatorCrossfade {
public:
    // The state left, playing on: its binding and its time (seconds, as the animator counts).
    struct Left {
        const AnimatorState* state = nullptr;
        ClipBinding binding;
        float time = 0.0f;
    };

    // Starts a blend of `duration` seconds (above 0) from the pose as it stands towards the
    // state entered, bound by `to`. Without `left`, the pose as it stands is the frozen start.
    void Begin(float duration, std::optional<Left> left, const ClipBinding& to);
    void End();

    bool Running() const { return _duration > 0.0f; }
    // 0 when the blend begins, 1 once its duration has passed.
    float Weight() const;
    // The state playing on beneath the blend, or null.
    const AnimatorState* LeftState() const { return _left ? _left->state : nullptr; }

    // Moves the blend on by `delta` seconds and the state left by `delta` × `leftSpeed`.
    void Advance(float delta, float leftSpeed);
    // Applies the blend, at its weight, of the pose left and `to` at `toClipTime`.
    void Apply(const ClipBinding& to, float toClipTime) const;

private:
    float _duration = 0.0f;
    float _elapsed = 0.0f;
    std::optional<Left> _left;
    AnimationPose _start;  // every property either side animates, as it was at the start
};

}  // namespace platform
