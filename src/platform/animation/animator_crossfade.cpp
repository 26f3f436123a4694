/*
 * Mixes two poses over a span of seconds. Begin captures the starting values, Advance moves both
 * clocks, and Apply samples each side over a copy of those values and writes the mix.
 */
#include "platform/animation/animator_crossfade.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

void AnimatorCrossfade::Begin(float duration, std::optional<Left> left, const ClipBinding& to) {
    _duration = duration;
    _elapsed = 0.0f;
    _left = std::move(left);
    _start = AnimationPose();
    if (_left) {
        _left->binding.Capture(_start);
    }
    to.Capture(_start);
}

void AnimatorCrossfade::End() {
    _duration = 0.0f;
    _elapsed = 0.0f;
    _left.reset();
    _start = AnimationPose();
}

float AnimatorCrossfade::Weight() const {
    // The Running test avoids dividing by a zero duration. At 0.1 of 0.4 seconds the weight is
    // 0.25.
    return Running() ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
}

void AnimatorCrossfade::Advance(float delta, float leftSpeed) {
    // Elapsed time stops at the duration, but Running stays true until End.
    _elapsed = std::min(_elapsed + delta, _duration);
    if (_left) {
        // A step to a time that is not finite is not taken (see Animator::Advance).
        const float next = _left->time + delta * leftSpeed;
        if (std::isfinite(next)) {
            // A negative speed stops at the clip's start.
            _left->time = std::max(next, 0.0f);
        }
    }
}

void AnimatorCrossfade::Apply(const ClipBinding& to, float toClipTime) const {
    AnimationPose from = _start;
    if (_left) {
        if (const AnimationClip* clip = _left->state->clip.Get()) {
            _left->binding.Sample(clip->ClipTime(_left->time), from);
        }
    }
    AnimationPose target = _start;
    to.Sample(toClipTime, target);
    AnimationPose::Blend(from, target, Weight()).Apply();
}

}  // namespace platform
