/*
 * Writes a counter's number and replays its appearance on each update, through the animator if
 * there is one and otherwise through a scale tween.
 */
#include "game/items/resource_counter.h"

#include <string>

#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"

namespace Modules::MV {

void ResourceCounter::SetCounter(int value, int maxCount) {
    if (platform::Text* text = _counterText.Get()) {
        text->text = std::to_string(value);
        if (maxCount != -1) {
            text->text += "/" + std::to_string(maxCount);
        }
    }
    if (platform::Animator* animator = _animator.Get()) {
        if (_isShowed) {
            animator->Play("Hide");
        }
        animator->Play("Show");
    } else {
        Swell();
    }
    _isShowed = true;
}

void ResourceCounter::Swell() {
    platform::Transform& transform = GetTransform();
    // The normal scale is read once, at the first swell. Read later, it could be caught in
    // mid-tween and the counter would settle too large.
    if (!_scaleKnown) {
        _normalScale = transform.LocalScale();
        _scaleKnown = true;
    }
    if (platform::Tweens* tweens = platform::Tweens::Current()) {
        // Ends a swell still running, so that two tweens don't pull at one scale. From a normal
        // scale of 1 the counter jumps to 1.15 and shrinks back in 0.2 s.
        tweens->KillTarget(&GetObject());
        transform.SetLocalScale(_normalScale * 1.15f);
        platform::Tween::Scale(transform, _normalScale, 0.2f);
    }
}

}  // namespace Modules::MV
