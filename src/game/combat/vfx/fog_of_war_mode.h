#pragma once

#include "platform/core/object.h"
#include "platform/render/render_components.h"
#include "platform/scene/scene_component.h"

namespace Modules::MV {

// On a camera's object: the camera clears its image to its background colour before its first
// image; after each image, unless dynamic, it clears only depth from then on, so what it has
// drawn stays and new drawing accumulates over it. A dynamic one keeps clearing every image.
class FogOfWarMode final : public platform::SceneComponent {
public:
    bool _isDynamic = false;

    template <class V>
    void Fields(V& v) {
        v("_isDynamic", _isDynamic);
        v.State("_camera", _camera);
    }

    void Awake() override;
    void OnPostRender() override;

private:
    platform::Ref<platform::Camera> _camera;
};

}  // namespace Modules::MV
