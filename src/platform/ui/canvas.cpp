/*
 * Converts between screen pixels and canvas units, registers canvases with the current UIWorld and
 * anchors rectangles to the safe area. ScreenSize feeds both the scale and the anchors, and one
 * safe area is shared by all fitters.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/app/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_world.h"

namespace platform {
namespace {
glm::vec4 g_safeArea{0.0f, 0.0f, -1.0f, -1.0f};  // negative size: the whole screen
}

glm::vec2 Canvas::ScreenSize() {
    if (Runtime* runtime = Runtime::TryCurrent()) {
        return runtime->GetInput().ScreenSize();
    }
    return {540.0f, 960.0f};
}

void Canvas::OnEnable() {
    if (UIWorld* world = UIWorld::Current()) {
        world->AddCanvas(*this);
    }
}

void Canvas::OnDisable() {
    if (UIWorld* world = UIWorld::Current()) {
        world->RemoveCanvas(*this);
    }
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(ScreenSize());
}

float Canvas::ScaleFactorFor(const glm::vec2& screen) const {
    const ScaleKey key{screen, referenceResolution, matchWidthOrHeight};
    if (_scaleKey == key) {
        return _scale;
    }
    // Blending logarithms balances doubling against halving: a 2160x960 screen with reference
    // 1080x1920 gives 1 and -1, so match 0.5 yields scale 1, where averaging 2 and 0.5 would yield
    // 1.25. The floor of 1 prevents division by zero.
    float width = std::log2(screen.x / std::max(referenceResolution.x, 1.0f));
    float height = std::log2(screen.y / std::max(referenceResolution.y, 1.0f));
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    _scale = std::pow(2.0f, width + (height - width) * match);
    _scaleKey = key;
    return _scale;
}

glm::vec2 Canvas::CanvasSize() const {
    const glm::vec2 screen = ScreenSize();
    return screen / ScaleFactorFor(screen);
}

glm::vec4 SafeAreaFitter::SafeArea() {
    if (g_safeArea.z < 0.0f) {
        glm::vec2 screen = Canvas::ScreenSize();
        return {0.0f, 0.0f, screen.x, screen.y};
    }
    return g_safeArea;
}

void SafeAreaFitter::SetSafeArea(const glm::vec4& area) {
    g_safeArea = area;
}

void SafeAreaFitter::Apply() {
    RectTransform* rect = RectTransform::Of(GetObject());
    if (rect == nullptr) {
        return;
    }
    glm::vec2 screen = Canvas::ScreenSize();
    glm::vec4 area = SafeArea();
    // Anchors are fractions of the screen: area (0, 48, 540, 864) on 540x960 gives y from 0.05 to
    // 0.95. Each Update runs this again, overwriting values set elsewhere on these four fields.
    rect->anchorMin = glm::vec2(area.x, area.y) / screen;
    rect->anchorMax = (glm::vec2(area.x, area.y) + glm::vec2(area.z, area.w)) / screen;
    rect->sizeDelta = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(0.0f);
}

}  // namespace platform
