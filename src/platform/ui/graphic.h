#pragma once

#include <string>

#include "platform/core/animatable.h"
#include "platform/core/color.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

class RectTransform;

// A visible widget filling its RectTransform. Widgets with raycastTarget take the pointer
// (the topmost one under it wins).
class Graphic : public SceneComponent, public IColorTarget, public IAlphaTarget {
public:
    Color color;
    bool raycastTarget = true;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

    Color GetColor() const override { return color; }
    void SetColor(const Color& value) override { color = value; }
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    RectTransform* Rect() const;
};

enum class ImageShape { Rectangle = 0, RoundedRectangle = 1, Circle = 2, Ring = 3 };
enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

// A procedural sprite: a rectangle (optionally with rounded corners), a circle or a ring,
// optionally only partly filled (left to right, bottom to top, or clockwise from the top).
class Image final : public Graphic, public IFillTarget {
public:
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 16.0f;   // canvas units, rounded rectangles
    float ringThickness = 12.0f;  // canvas units, rings
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool fillReversed = false;  // right to left, top to bottom, anticlockwise

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("shape", shape);
        v("cornerRadius", cornerRadius);
        v("ringThickness", ringThickness);
        v("fillMethod", fillMethod);
        v("fillAmount", fillAmount);
        v("fillReversed", fillReversed);
    }

    float GetFill() const override { return fillAmount; }
    void SetFill(float fill) override { fillAmount = fill; }
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label: one or more lines ("\n"), drawn with the UI font.
class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 48.0f;  // canvas units, the height of a line
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool outline = false;  // a dark rim for labels over the scene

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("outline", outline);
    }

    Text() { raycastTarget = false; }
};

}  // namespace platform

template <>
struct platform::reflect::EnumEntries<platform::ImageShape> {
    static constexpr std::pair<platform::ImageShape, const char*> entries[] = {
        {platform::ImageShape::Rectangle, "Rectangle"},
        {platform::ImageShape::RoundedRectangle, "RoundedRectangle"},
        {platform::ImageShape::Circle, "Circle"},
        {platform::ImageShape::Ring, "Ring"}};
};

template <>
struct platform::reflect::EnumEntries<platform::FillMethod> {
    static constexpr std::pair<platform::FillMethod, const char*> entries[] = {
        {platform::FillMethod::None, "None"},
        {platform::FillMethod::Horizontal, "Horizontal"},
        {platform::FillMethod::Vertical, "Vertical"},
        {platform::FillMethod::Radial, "Radial"}};
};

template <>
struct platform::reflect::EnumEntries<platform::TextAnchor> {
    static constexpr std::pair<platform::TextAnchor, const char*> entries[] = {
        {platform::TextAnchor::UpperLeft, "UpperLeft"},
        {platform::TextAnchor::UpperCenter, "UpperCenter"},
        {platform::TextAnchor::UpperRight, "UpperRight"},
        {platform::TextAnchor::MiddleLeft, "MiddleLeft"},
        {platform::TextAnchor::MiddleCenter, "MiddleCenter"},
        {platform::TextAnchor::MiddleRight, "MiddleRight"},
        {platform::TextAnchor::LowerLeft, "LowerLeft"},
        {platform::TextAnchor::LowerCenter, "LowerCenter"},
        {platform::TextAnchor::LowerRight, "LowerRight"}};
};
