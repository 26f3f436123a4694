#pragma once

#include "platform/core/color.h"

namespace platform {

// Properties of scene components that animation clips and tweens can drive. Renderers and
// screen widgets implement the ones they have.

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

// Opacity 0..1 (a fading group's alpha, or a widget's colour alpha).
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

// Fill amount 0..1 of an image.
class IFillTarget {
public:
    virtual ~IFillTarget() = default;
    virtual float GetFill() const = 0;
    virtual void SetFill(float fill) = 0;
};

}  // namespace platform
