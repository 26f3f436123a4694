#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"

namespace platform {

class Canvas;
class Input;
class SceneObject;

// One widget to draw, in screen pixels, in drawing order.
struct UIDrawItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    glm::vec4 rect{0.0f};  // x, y (lower-left), width, height
    Color color;           // with every fading group's alpha applied
    float scale = 1.0f;    // pixels per canvas unit
    const Image* image = nullptr;
    const Text* text = nullptr;
};

// The screen-space UI of a run: the canvases, the pointer's route to widgets (press, release,
// click and drag go to the topmost raycast target under the pointer, then up to the first
// object that handles them) and the list of widgets to draw. Layout and pointer handling work
// without a renderer, so headless runs can press buttons. A touch screen has no hover, so the
// widgets under the pointer are looked for only on frames where the pointer acts.
class UIWorld {
public:
    UIWorld();
    ~UIWorld();
    UIWorld(const UIWorld&) = delete;
    UIWorld& operator=(const UIWorld&) = delete;

    static UIWorld* Current();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Routes this frame's pointer changes to widgets; call after the input state is applied.
    // A held pointer keeps dragging what it pressed on every frame.
    void HandlePointer(const Input& input);
    // The widgets to draw this frame, canvases in sort order, children over parents.
    std::vector<UIDrawItem> CollectDrawItems() const;

    // The topmost raycast target under a screen point, or null.
    SceneObject* Raycast(const glm::vec2& screenPoint) const;
    // Whether the pointer, when it last acted, was over a widget that takes it (for code that
    // must ignore UI taps).
    bool PointerOverUI() const { return _pointerOverUI; }
    size_t CanvasCount() const { return _canvases.size(); }
    // How many times HandlePointer has looked for the widget under the pointer.
    size_t PointerRaycasts() const { return _pointerRaycasts; }

private:
    // Root canvases that are on, by sort order; only those with a raycaster if asked.
    std::vector<Canvas*> SortedCanvases(bool raycastingOnly = false) const;

    std::vector<Canvas*> _canvases;
    Ref<SceneObject> _pressed;      // object that took the press (down handler)
    Ref<SceneObject> _clickTarget;  // object that would take a click
    Ref<SceneObject> _dragTarget;
    glm::vec2 _pressPosition{0.0f};
    bool _pointerOverUI = false;
    size_t _pointerRaycasts = 0;
};

}  // namespace platform
