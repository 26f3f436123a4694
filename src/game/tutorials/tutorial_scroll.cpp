#include "game/tutorials/tutorial_scroll.h"

#include <algorithm>

namespace Modules::MV {

void TutorialScroll::Execute() {
    platform::RectTransform* element = _scrollRectElement.Get();
    if (element == nullptr) {
        return;
    }
    _tween.Kill();
    // From where the element is now, in its own anchored units (a start taken from its world
    // position would jump by the canvas's offset first).
    const glm::vec2 from = element->anchoredPosition;
    const glm::vec2 to(from.x, _targetPositionY);
    platform::Ref<platform::RectTransform> target(element);
    _tween =
        platform::Tween::Value(0.0f, 1.0f, std::max(_duration, 0.0f), [target, from, to](float t) {
            if (platform::RectTransform* rect = target.Get()) {
                rect->anchoredPosition = from + (to - from) * t;
            }
        }).SetTarget(this);
}

void TutorialScroll::OnDestroy() {
    _tween.Kill();
}

}  // namespace Modules::MV
