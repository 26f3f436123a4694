#pragma once

#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/ui/graphic.h"

namespace Modules::ArcadeIdleMechanic {

// A fill image that shows how far an interaction has come.
class ProgressBar final : public platform::SceneComponent {
public:
    platform::Ref<platform::Image> progressBar;

    template <class V>
    void Fields(V& v) {
        v("progressBar", progressBar);
    }

    // Sets the image's fill amount; does nothing once the image is gone.
    void SetProgress(float progress);
};

}  // namespace Modules::ArcadeIdleMechanic
