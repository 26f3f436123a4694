#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/scene_component.h"

namespace Modules::ArcadeIdleMechanic {

// Tilts a carried pile a little against the carrier's motion and lets it swing back, so a
// stack on the back reads as a loose load. Put it on the pile base; everything on the pile
// tilts with it.
class PileSway final : public platform::SceneComponent {
public:
    float tiltPerSpeed = 1.2f;  // degrees per world unit per second
    float maxTilt = 7.0f;       // degrees
    float stiffness = 60.0f;    // spring towards the target tilt
    float damping = 9.0f;

    template <class V>
    void Fields(V& v) {
        v("tiltPerSpeed", tiltPerSpeed);
        v("maxTilt", maxTilt);
        v("stiffness", stiffness);
        v("damping", damping);
        v.State("_tilt", _tilt);
    }

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 CarrierPosition() const;

    glm::quat _rest{1, 0, 0, 0};
    glm::vec3 _lastPosition{0.0f};
    glm::vec2 _tilt{0.0f};  // degrees about the carrier's world x and z axes
    glm::vec2 _tiltSpeed{0.0f};
};

}  // namespace Modules::ArcadeIdleMechanic
