/*
 * Computes rectangles on demand and keeps them. The readers go through Placed(), which gathers the
 * current inputs, compares them with the kept ones and calls Place() when they differ. Gathering
 * inputs places the parent first, so a change higher up reaches a child as a new parent version. A
 * FrozenLayout scope cuts this to one check per rectangle.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {
// The layout frozen now (0: none) and the last number given to one. Main thread only.
unsigned long long g_frozen = 0;
unsigned long long g_lastFrozen = 0;
int g_freezes = 0;
}  // namespace

// Nested scopes share the outermost one's number. A fresh number for each outermost scope makes
// the marks left in _checkedIn by earlier scopes stale without visiting any rectangle.
RectTransform::FrozenLayout::FrozenLayout() {
    if (g_freezes++ == 0) {
        g_frozen = ++g_lastFrozen;
    }
}

RectTransform::FrozenLayout::~FrozenLayout() {
    if (--g_freezes == 0) {
        g_frozen = 0;
    }
}

RectTransform* RectTransform::Of(const SceneObject& object) {
    return object.GetComponent<RectTransform>();
}

Canvas* RectTransform::GetCanvas() const {
    // Called for its side effect: it brings _inputs.canvas up to date.
    Placed();
    return _inputs.canvas;
}

RectTransform::Inputs RectTransform::CurrentInputs() const {
    const SceneObject& object = GetObject();
    Inputs inputs;
    inputs.anchorMin = anchorMin;
    inputs.anchorMax = anchorMax;
    inputs.pivot = pivot;
    inputs.anchoredPosition = anchoredPosition;
    inputs.sizeDelta = sizeDelta;
    inputs.scale = glm::vec2(object.GetTransform().LocalScale());
    // A canvas on the object itself ends the climb: parent stays null, so nothing above can move
    // this rectangle.
    if (Canvas* own = object.GetComponent<Canvas>()) {
        inputs.ownCanvas = true;
        inputs.canvas = own;
        inputs.rootSize = own->CanvasSize();
        return inputs;
    }
    const SceneObject* parent = object.Parent();
    inputs.parent = parent != nullptr ? Of(*parent) : nullptr;
    if (inputs.parent != nullptr) {
        // Has to come before the two reads below, which would otherwise copy the parent's old
        // canvas and version and miss a change further up.
        inputs.parent->Placed();
        inputs.canvas = inputs.parent->_inputs.canvas;
        inputs.parentVersion = inputs.parent->_version;
    } else {
        inputs.canvas = object.GetComponentInParent<Canvas>();
        inputs.rootSize = inputs.canvas ? inputs.canvas->CanvasSize() : Canvas::ScreenSize();
    }
    return inputs;
}

const RectTransform::Placement& RectTransform::Placed() const {
    // The test for 0 matters: outside a frozen scope both numbers can be 0, and equality alone
    // would then return an unchecked placement.
    if (g_frozen != 0 && _checkedIn == g_frozen) {
        return _placement;
    }
    const Inputs inputs = CurrentInputs();
    // Version 0 forces the first placement even if the inputs happen to equal a default Inputs.
    if (_version == 0 || !(inputs == _inputs)) {
        Place(inputs);
    }
    _checkedIn = g_frozen;
    return _placement;
}

void RectTransform::Place(const Inputs& inputs) const {
    static unsigned long long lastVersion = 0;
    _inputs = inputs;
    // One counter serves all rectangles, so a new parent that happens to sit at an old one's
    // address still shows its children a different version.
    _version = ++lastVersion;
    Placement& placed = _placement;
    if (inputs.ownCanvas) {
        // The canvas fills its size, and its own scale does not count.
        placed = Placement{};
        placed.layout = placed.canvasRect = {0.0f, 0.0f, inputs.rootSize.x, inputs.rootSize.y};
        return;
    }
    const Placement* parent = inputs.parent ? &inputs.parent->_placement : nullptr;
    const glm::vec4 frame =
        parent ? parent->layout : glm::vec4(0.0f, 0.0f, inputs.rootSize.x, inputs.rootSize.y);
    const glm::vec2 frameOrigin(frame.x, frame.y);
    const glm::vec2 frameSize(frame.z, frame.w);
    const glm::vec2 anchorLow = frameOrigin + anchorMin * frameSize;
    const glm::vec2 anchorHigh = frameOrigin + anchorMax * frameSize;
    // Along x, with a frame from 0 to 800, anchors 0.25 and 0.75 give 200 and 600. A size delta of
    // -20 makes the width 380; with pivot 0.5 and position 0 the left edge is 400 - 190 = 210.
    const glm::vec2 size = (anchorHigh - anchorLow) + sizeDelta;
    const glm::vec2 anchorPoint = anchorLow + (anchorHigh - anchorLow) * pivot;
    const glm::vec2 lowerLeft = anchorPoint + anchoredPosition - pivot * size;
    placed.layout = {lowerLeft.x, lowerLeft.y, size.x, size.y};

    // This object's scale about its pivot, then the ancestors' maps (a canvas's is none).
    placed.offset = parent ? parent->offset : glm::vec2(0.0f);
    placed.factor = parent ? parent->factor : glm::vec2(1.0f);
    if (inputs.scale != glm::vec2(1.0f)) {
        const glm::vec2 pivotPosition = lowerLeft + pivot * size;
        // Keeps the pivot in place while scaling: with no scaled ancestor, pivot 100 and scale 0.5
        // give offset 50 and factor 0.5, and 50 + 100 * 0.5 is 100 again. The offset uses the
        // ancestors' factor, so it must be updated before the factor is.
        placed.offset += pivotPosition * (1.0f - inputs.scale) * placed.factor;
        placed.factor *= inputs.scale;
    }
    const glm::vec2 corner = placed.offset + lowerLeft * placed.factor;
    placed.canvasRect = {corner.x, corner.y, size.x * placed.factor.x, size.y * placed.factor.y};
}

glm::vec4 RectTransform::LayoutRect() const {
    return Placed().layout;
}

glm::vec4 RectTransform::CanvasRect() const {
    return Placed().canvasRect;
}

float RectTransform::VisualScale() const {
    return Placed().factor.y;
}

glm::vec4 RectTransform::ScreenRect() const {
    const Placement& placed = Placed();
    return placed.canvasRect * (_inputs.canvas ? _inputs.canvas->ScaleFactor() : 1.0f);
}

void RectTransform::StretchOverParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

bool RectTransform::ScreenPointToLocalPoint(const glm::vec2& screenPoint,
                                            glm::vec2& localPoint) const {
    const glm::vec4 rect = Placed().layout;  // one check of the parents for both reads
    Canvas* canvas = _inputs.canvas;
    if (canvas == nullptr) {
        localPoint = glm::vec2(0.0f);
        return false;
    }
    glm::vec2 pivotPosition = glm::vec2(rect.x, rect.y) + pivot * glm::vec2(rect.z, rect.w);
    localPoint = screenPoint / canvas->ScaleFactor() - pivotPosition;
    return true;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    // Edges count as inside, so a point on the border shared by two rectangles is in both.
    glm::vec4 rect = ScreenRect();
    return screenPoint.x >= rect.x && screenPoint.x <= rect.x + rect.z && screenPoint.y >= rect.y &&
           screenPoint.y <= rect.y + rect.w;
}

}  // namespace platform
