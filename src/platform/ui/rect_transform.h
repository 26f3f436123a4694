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
// The rectangles are kept with what they were computed from (these fields, the object's scale,
// the parent's rectangles, the canvas's size) and recomputed only when some of it changed.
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

    // While one is alive the caller promises that no layout changes (the UI's walks over a whole
    // canvas, which read every rectangle): each rectangle checks what it depends on once, and
    // its children rely on that check instead of going up the hierarchy again.
    class FrozenLayout {
    public:
        FrozenLayout();
        ~FrozenLayout();
        FrozenLayout(const FrozenLayout&) = delete;
        FrozenLayout& operator=(const FrozenLayout&) = delete;
    };

private:
    // What the rectangles depend on besides the parent's (which count through their version).
    struct Inputs {
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f},
            sizeDelta{0.0f};
        glm::vec2 scale{1.0f};                  // the object's local x-y scale
        const RectTransform* parent = nullptr;  // the parent object's rectangle, if any
        unsigned long long parentVersion = 0;
        Canvas* canvas = nullptr;  // the nearest canvas, this object's own included
        bool ownCanvas = false;
        glm::vec2 rootSize{0.0f};  // the canvas's (or the screen's) size, for a rect at the top
        bool operator==(const Inputs&) const = default;
    };
    struct Placement {
        glm::vec4 layout{0.0f};
        glm::vec4 canvasRect{0.0f};
        // The scales of this object and its ancestors below the canvas, as one map of this
        // rectangle's frame onto the canvas: point -> offset + point * factor.
        glm::vec2 offset{0.0f};
        glm::vec2 factor{1.0f};
    };

    // The rectangles as they are now, recomputed first if anything they depend on changed.
    const Placement& Placed() const;
    Inputs CurrentInputs() const;
    void Place(const Inputs& inputs) const;

    mutable Inputs _inputs;
    mutable Placement _placement;
    mutable unsigned long long _version = 0;    // 0: never placed; otherwise unique to a placement
    mutable unsigned long long _checkedIn = 0;  // the frozen layout it was last checked in
};

}  // namespace platform
