#pragma once

#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

// A particle effect on a scene object: how long one play lasts and whether it loops. The
// emission and drawing come with the particle renderer; its timing is what others rely on now.
class ParticleEffect : public SceneComponent {
public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
    }
};

}  // namespace platform
