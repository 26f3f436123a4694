#pragma once

#include <functional>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// A clickable widget. Listeners run on a click (press and release over it) while it is
// interactable; its target graphic is tinted while pressed or not interactable.
class Button final : public SceneComponent,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    float pressedTint = 0.8f;
    float disabledTint = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable);
        v("targetGraphic", targetGraphic);
        v("pressedTint", pressedTint);
        v("disabledTint", disabledTint);
    }

    using Listener = std::function<void()>;
    int AddListener(Listener listener);
    void RemoveListener(int id);
    // Runs the listeners as a click would (when interactable).
    void Click();
    // Interactable here and not switched off by a fading group above.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    // The tint the target graphic is drawn with now.
    float CurrentTint() const;

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    int _nextId = 1;
    bool _pressed = false;
};

// A value between a minimum and a maximum, shown by a fill rectangle and a handle, and set by
// dragging when interactable.
class Slider final : public SceneComponent, public IPointerDownHandler, public IPointerDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    template <class V>
    void Fields(V& v) {
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("value", value);
        v("wholeNumbers", wholeNumbers);
        v("interactable", interactable);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
    }

    void SetValue(float newValue);
    float NormalizedValue() const;
    void UpdateVisuals();

    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;

private:
    void SetFromScreenPoint(const glm::vec2& point);
};

}  // namespace platform
