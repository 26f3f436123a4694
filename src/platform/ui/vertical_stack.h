#pragma once

#include "platform/scene/scene_component.h"

namespace platform {

// Lays the active children of its object out top-down, each at its own height (size delta y)
// with `spacing` between them, from `top` below the object's upper edge; their horizontal
// anchors are theirs. A list of rows (a settings screen) grows by adding a child. `Height` is
// what the rows take, so the panel around them can be sized from it.
class VerticalStack final : public SceneComponent {
public:
    float top = 0.0f;
    float spacing = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("top", top);
        v("spacing", spacing);
    }

    void Start() override { Arrange(); }
    void Update() override { Arrange(); }
    void Arrange();
    float Height() const { return _height; }

private:
    float _height = 0.0f;
};

// Shrinks its object evenly, never grows it, so that its rectangle stays `margin` canvas units
// inside its parent's: a panel with more rows than a landscape screen is tall stays whole.
class ScaleToFit final : public SceneComponent {
public:
    float margin = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("margin", margin);
    }

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
};

}  // namespace platform
