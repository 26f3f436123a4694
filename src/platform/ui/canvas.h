#pragma once

#include <glm/glm.hpp>

#include "platform/core/animatable.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

// The root of a screen-space UI tree. Its rectangle is the whole screen, measured in canvas
// units: the screen scaled so that the reference resolution fits, matching width (0) or height
// (1) or a blend of the two. Canvases draw in sort order, later ones on top.
class Canvas final : public SceneComponent {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("sortOrder", sortOrder);
    }

    void OnEnable() override;
    void OnDisable() override;

    // Pixels per canvas unit for the current screen (kept until the screen or the fields change:
    // every rectangle's screen position asks for it).
    float ScaleFactor() const;
    glm::vec2 CanvasSize() const;
    static glm::vec2 ScreenSize();

private:
    float ScaleFactorFor(const glm::vec2& screen) const;

    struct ScaleKey {
        glm::vec2 screen{-1.0f};
        glm::vec2 referenceResolution{0.0f};
        float matchWidthOrHeight = 0.0f;
        bool operator==(const ScaleKey&) const = default;
    };
    mutable ScaleKey _scaleKey;  // what `_scale` was computed from
    mutable float _scale = 1.0f;
};

// Lets the pointer reach the widgets of its canvas; disabling it makes the canvas ignore touches.
class GraphicRaycaster final : public SceneComponent {};

// Fades everything below it: its alpha multiplies the alpha of every widget in its hierarchy,
// and it can stop the hierarchy from taking touches.
class CanvasGroup final : public SceneComponent, public IAlphaTarget {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
};

// Keeps its rectangle inside the device's safe area (the whole screen on desktops).
class SafeAreaFitter final : public SceneComponent {
public:
    void Apply();
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

    // The safe area in screen pixels (x, y, width, height); set by the window layer.
    static glm::vec4 SafeArea();
    static void SetSafeArea(const glm::vec4& area);
};

}  // namespace platform
