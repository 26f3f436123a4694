#pragma once

#include <glm/glm.hpp>

#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

class Canvas;

// A rectangle on screen, in canvas units (the canvas's reference resolution), placed inside its
// parent's rectangle by anchors (fractions of the parent, min and max corner), a pivot
// (fraction of its own size), an anchored position (pivot relative to the anchor point) and a
// size delta (size beyond the anchors' span). The canvas's own rectangle is the whole screen.
class RectTransform final : public SceneComponent {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }

    // Rectangle in canvas units, bottom-left origin: (x, y) = lower-left corner, (z, w) = size,
    // after the local scales of this object and its ancestors (each about its own pivot).
    glm::vec4 CanvasRect() const;
    // The same before any scale: where the anchors alone put it.
    glm::vec4 LayoutRect() const;
    // The product of the x-y scales from here up to the canvas (text sizes follow it).
    float VisualScale() const;
    // The same in screen pixels.
    glm::vec4 ScreenRect() const;
    glm::vec2 Size() const { return {CanvasRect().z, CanvasRect().w}; }
    // Stretches over the parent (anchors 0..1, no size delta, centred pivot).
    void StretchOverParent();

    // The canvas this rectangle belongs to (the nearest one up the hierarchy), or null.
    Canvas* GetCanvas() const;
    // Converts a screen point to a point relative to this rectangle's pivot, in canvas units.
    // Returns false when there is no canvas.
    bool ScreenPointToLocalPoint(const glm::vec2& screenPoint, glm::vec2& localPoint) const;
    bool ContainsScreenPoint(const glm::vec2& screenPoint) const;

    static RectTransform* Of(const SceneObject& object);
};

}  // namespace platform
