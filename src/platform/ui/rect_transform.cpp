#include "platform/ui/rect_transform.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace platform {

RectTransform* RectTransform::Of(const SceneObject& object) {
    return object.GetComponent<RectTransform>();
}

Canvas* RectTransform::GetCanvas() const {
    return GetObject().GetComponentInParent<Canvas>();
}

glm::vec4 RectTransform::LayoutRect() const {
    const SceneObject* parent = GetObject().Parent();
    glm::vec4 parentRect;
    const RectTransform* parentRectTransform = parent ? Of(*parent) : nullptr;
    if (GetObject().GetComponent<Canvas>() != nullptr || parentRectTransform == nullptr) {
        Canvas* canvas = GetCanvas();
        glm::vec2 size = canvas ? canvas->CanvasSize() : Canvas::ScreenSize();
        if (GetObject().GetComponent<Canvas>() != nullptr) {
            return {0.0f, 0.0f, size.x, size.y};
        }
        parentRect = {0.0f, 0.0f, size.x, size.y};
    } else {
        parentRect = parentRectTransform->LayoutRect();
    }
    glm::vec2 parentOrigin(parentRect.x, parentRect.y);
    glm::vec2 parentSize(parentRect.z, parentRect.w);
    glm::vec2 anchorLow = parentOrigin + anchorMin * parentSize;
    glm::vec2 anchorHigh = parentOrigin + anchorMax * parentSize;
    glm::vec2 size = (anchorHigh - anchorLow) + sizeDelta;
    glm::vec2 anchorPoint = anchorLow + (anchorHigh - anchorLow) * pivot;
    glm::vec2 pivotPosition = anchorPoint + anchoredPosition;
    glm::vec2 lowerLeft = pivotPosition - pivot * size;
    return {lowerLeft.x, lowerLeft.y, size.x, size.y};
}

glm::vec4 RectTransform::CanvasRect() const {
    glm::vec4 rect = LayoutRect();
    for (const SceneObject* object = &GetObject(); object != nullptr; object = object->Parent()) {
        const RectTransform* owner = Of(*object);
        if (owner == nullptr || object->GetComponent<Canvas>() != nullptr) {
            break;
        }
        glm::vec2 scale(object->GetTransform().LocalScale());
        if (scale != glm::vec2(1.0f)) {
            glm::vec4 frame = owner->LayoutRect();
            glm::vec2 pivotPosition =
                glm::vec2(frame.x, frame.y) + owner->pivot * glm::vec2(frame.z, frame.w);
            glm::vec2 corner = pivotPosition + (glm::vec2(rect.x, rect.y) - pivotPosition) * scale;
            rect = {corner.x, corner.y, rect.z * scale.x, rect.w * scale.y};
        }
    }
    return rect;
}

float RectTransform::VisualScale() const {
    float scale = 1.0f;
    for (const SceneObject* object = &GetObject(); object != nullptr; object = object->Parent()) {
        if (Of(*object) == nullptr || object->GetComponent<Canvas>() != nullptr) {
            break;
        }
        scale *= object->GetTransform().LocalScale().y;
    }
    return scale;
}

glm::vec4 RectTransform::ScreenRect() const {
    Canvas* canvas = GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return CanvasRect() * scale;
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
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr) {
        localPoint = glm::vec2(0.0f);
        return false;
    }
    glm::vec4 rect = LayoutRect();
    glm::vec2 pivotPosition = glm::vec2(rect.x, rect.y) + pivot * glm::vec2(rect.z, rect.w);
    localPoint = screenPoint / canvas->ScaleFactor() - pivotPosition;
    return true;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    glm::vec4 rect = ScreenRect();
    return screenPoint.x >= rect.x && screenPoint.x <= rect.x + rect.z && screenPoint.y >= rect.y &&
           screenPoint.y <= rect.y + rect.w;
}

}  // namespace platform
