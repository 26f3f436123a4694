#pragma once

#include "platform/scene/scene_component.h"
#include "platform/ui/pointer_events.h"

namespace platform {

// Put on a button or switch: a press requests the UI tap sound.
class UiTapSound final : public SceneComponent, public IPointerDownHandler {
public:
    template <class V>
    void Fields(V&) {}

    void OnPointerDown(const PointerEventData& data) override;
};

}  // namespace platform
