#pragma once

#include <glm/glm.hpp>

#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"

namespace Modules::MV::Vfx {

// A request to show a one-shot effect at a place after a delay of game time, on an entity of
// its own; destroyed when served.
struct VfxShowSignal {
    platform::AssetRef<platform::ObjectTemplate> Template;
    glm::vec3 Position{0.0f};
    float Delay = 0.0f;

    template <class V>
    void Fields(V& v) {
        v.State("Position", Position);
        v.State("Delay", Delay);
    }
};

}  // namespace Modules::MV::Vfx
