/*
 * Holds two passes that are repeated every frame: one places rows under each other, the other
 * shrinks a panel to fit its parent. Both compare before they write, so a settled layout stays
 * untouched.
 */
#include "platform/ui/vertical_stack.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void VerticalStack::Arrange() {
    float y = top;
    float height = 0.0f;
    bool first = true;
    for (const auto& child : GetObject().Children()) {
        RectTransform* rect = child->ActiveSelf() ? RectTransform::Of(*child) : nullptr;
        if (rect == nullptr) {
            continue;
        }
        // With top 10, spacing 5 and rows of 40 and 30, the rows get y -10 and -55, and the height
        // is 75, without top.
        if (!first) {
            y += spacing;
            height += spacing;
        }
        first = false;
        // Written only when different, so a laid-out list costs no layout work a frame.
        if (rect->anchorMin.y != 1.0f || rect->anchorMax.y != 1.0f || rect->pivot.y != 1.0f ||
            rect->anchoredPosition.y != -y) {
            rect->anchorMin.y = 1.0f;
            rect->anchorMax.y = 1.0f;
            rect->pivot.y = 1.0f;
            rect->anchoredPosition.y = -y;
        }
        y += rect->sizeDelta.y;
        height += rect->sizeDelta.y;
    }
    _height = height;
}

void ScaleToFit::Fit() {
    RectTransform* rect = RectTransform::Of(GetObject());
    const SceneObject* parent = GetObject().Parent();
    RectTransform* outer = parent != nullptr ? RectTransform::Of(*parent) : nullptr;
    if (rect == nullptr || outer == nullptr) {
        return;
    }
    // Layout rectangles leave scale out, so the scale set here does not feed into the next frame's
    // result.
    const glm::vec4 own = rect->LayoutRect();
    const glm::vec4 room = outer->LayoutRect();
    if (own.z <= 0.0f || own.w <= 0.0f) {
        return;
    }
    // A 400 by 1000 panel in an 800 by 640 parent with margin 20 gives min(1, 1.9, 0.6) = 0.6.
    const float fit =
        std::min({1.0f, (room.z - 2.0f * margin) / own.z, (room.w - 2.0f * margin) / own.w});
    // The floor also covers margins wider than the parent, where fit is negative.
    const float scale = std::max(fit, 0.1f);
    Transform& transform = GetTransform();
    if (transform.LocalScale().x != scale) {
        transform.SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
}

}  // namespace platform
