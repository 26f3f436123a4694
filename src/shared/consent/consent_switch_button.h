#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/pointer_events.h"

namespace Modules::Shared {

// The settings screen's switch of the analytics answer: a press gives the other answer, and the
// switch shows the one in force.
class ConsentSwitchButton final : public platform::SceneComponent,
                                  public platform::IPointerDownHandler {
public:
    platform::Ref<platform::SceneObject> _activeView;
    platform::Ref<platform::SceneObject> _inActiveView;

    template <class V>
    void Fields(V& v) {
        v("_activeView", _activeView);
        v("_inActiveView", _inActiveView);
    }

    void OnEnable() override;
    void OnPointerDown(const platform::PointerEventData& data) override;
    void UpdateView();
};

}  // namespace Modules::Shared
