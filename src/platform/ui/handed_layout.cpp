#include "platform/ui/handed_layout.h"

#include "platform/scene/scene_object.h"
#include "platform/settings/comfort_settings.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void HandedLayout::Start() {
    Follow();
}

void HandedLayout::Update() {
    Follow();
}

// Mirroring twice restores the layout, so each change of the setting flips it once.
void HandedLayout::Follow() {
    const bool wanted = ComfortSettings::Current().leftHanded;
    RectTransform* rect = RectTransform::Of(GetObject());
    if (wanted == _mirrored || rect == nullptr) {
        return;
    }
    const float min = rect->anchorMin.x;
    rect->anchorMin.x = 1.0f - rect->anchorMax.x;
    rect->anchorMax.x = 1.0f - min;
    rect->pivot.x = 1.0f - rect->pivot.x;
    rect->anchoredPosition.x = -rect->anchoredPosition.x;
    _mirrored = wanted;
}

}  // namespace platform
