/*
 * Switches the clear mode of the camera on its own object, first in Awake and then after a
 * rendered image.
 */
#include "game/combat/vfx/fog_of_war_mode.h"

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV {

void FogOfWarMode::Awake() {
    platform::Camera* camera = GetObject().GetComponent<platform::Camera>();
    _camera = platform::Ref<platform::Camera>(camera);
    if (camera == nullptr) {
        platform::Log::Error("FogOfWarMode on " + GetObject().Path() +
                             ": needs a Camera on the same object; it does nothing");
        return;
    }
    camera->clearMode = platform::CameraClear::SolidColor;
}

void FogOfWarMode::OnPostRender() {
    platform::Camera* camera = _camera.Get();
    // Tested after each image, but setting _isDynamic later does not bring the solid colour back,
    // since only Awake sets it.
    if (camera != nullptr && !_isDynamic) {
        camera->clearMode = platform::CameraClear::DepthOnly;
    }
}

}  // namespace Modules::MV
