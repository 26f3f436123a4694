/*
 * Handles pointer input for buttons and sliders and turns it into listener calls, values and
 * anchors. A button press only records whether the button could be used at that moment; the
 * listeners run from the separate click event, and the tint is worked out from both states
 * whenever it is asked for. On a slider, press and drag take the same path: the screen point
 * becomes a value, the value is limited, and the fill and handle anchors are then moved to match.
 */
#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* Graphic::Rect() const {
    return RectTransform::Of(GetObject());
}

// The returned id equals the one stored in the entry. The counter only moves up, so removing a
// listener doesn't free its id for another.
int Button::AddListener(Listener listener) {
    _listeners.push_back({_nextId, std::move(listener)});
    return _nextId++;
}

void Button::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& entry) { return entry.id == id; });
}

bool Button::IsInteractable() const {
    if (!interactable) {
        return false;
    }
    // The walk starts at the button's own object and goes up to the root, so one switched-off
    // group at any level disables the button.
    for (const SceneObject* object = &GetObject(); object != nullptr; object = object->Parent()) {
        if (const auto* group = object->GetComponent<CanvasGroup>();
            group && !group->interactable) {
            return false;
        }
    }
    return true;
}

void Button::Click() {
    if (!IsInteractable()) {
        return;
    }
    // Copy: a listener may add or remove listeners.
    std::vector<Entry> listeners = _listeners;
    // Running over the copy means a listener removed during this click is still called, and one
    // added waits for the next click.
    for (const Entry& entry : listeners) {
        // Catching per listener lets the remaining ones run after one throws.
        try {
            entry.listener();
        } catch (const std::exception& error) {
            Log::Error("Button on " + GetObject().Path() + ": " + error.what());
        }
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    _pressed = IsInteractable();
}
void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}
void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

float Button::CurrentTint() const {
    if (!IsInteractable()) {
        return disabledTint;
    }
    return _pressed ? pressedTint : 1.0f;
}

float Slider::NormalizedValue() const {
    // An empty or inverted range reads as 0, which also avoids dividing by zero.
    if (maxValue <= minValue) {
        return 0.0f;
    }
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float newValue) {
    // std::clamp needs its low bound first, so the limits are ordered in case they are set the
    // wrong way round.
    float clamped =
        std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    value = wholeNumbers ? std::round(clamped) : clamped;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Only the x anchors change. At 3 in a range of 0 to 10 the fill spans 0 to 0.3 of its
        // parent's width and the handle sits at 0.3.
        fill->anchorMin = {0.0f, fill->anchorMin.y};
        fill->anchorMax = {t, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {t, handle->anchorMin.y};
        handle->anchorMax = {t, handle->anchorMax.y};
    }
}

void Slider::SetFromScreenPoint(const glm::vec2& point) {
    RectTransform* rect = RectTransform::Of(GetObject());
    if (!interactable || rect == nullptr) {
        return;
    }
    glm::vec4 screen = rect->ScreenRect();
    // With a left edge at 100 and a width of 200, a point at x 150 gives 0.25, which in a range of
    // 0 to 8 becomes 2. A rectangle without width gives 0.
    float t = screen.z > 0.0f ? (point.x - screen.x) / screen.z : 0.0f;
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    SetFromScreenPoint(data.position);
}
void Slider::OnPointerDrag(const PointerEventData& data) {
    SetFromScreenPoint(data.position);
}

}  // namespace platform
