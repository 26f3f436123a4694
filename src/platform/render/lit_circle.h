#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

class RenderWorld;

// A circle of light on the ground, centred under its object (world x, z). Its radius is
// `radius` times the object's world x scale, so scaling the object grows the circle.
class LitCircle final : public SceneComponent {
public:
    float radius = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("radius", radius);
    }

    // World radius now (0 for a negative radius, which is reported once).
    float WorldRadius();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _reported = false;
};

// Turns on the ground light for the loaded scenes: ground meshes marked lit by circles are
// darkened outside every lit circle. The component's own enabled flag switches it.
class GroundLightSettings final : public SceneComponent {
public:
    Color darkColor{0.22f, 0.24f, 0.34f, 1.0f};  // multiplies unlit ground
    float edgeSoftness = 0.6f;  // world units over which a circle's edge fades to dark

    template <class V>
    void Fields(V& v) {
        v("darkColor", darkColor);
        v("edgeSoftness", edgeSoftness);
    }

    // The edge softness in use (0 for a negative one, which is reported once).
    float Softness();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _reported = false;
};

// What the renderer needs of the ground light in one frame.
struct GroundLight {
    static constexpr int kMaxCircles = 32;

    struct Circle {
        glm::vec2 centre;  // world x, z
        float radius;
    };

    bool active = false;  // an enabled GroundLightSettings is in the loaded scenes
    Color darkColor;
    float edgeSoftness = 0.0f;
    std::vector<Circle> circles;  // at most kMaxCircles, in the order they were enabled

    // The first active settings and every live circle with a radius above 0. Circles over the
    // cap are left out, with one warning per run.
    static GroundLight Gather(RenderWorld& world);
};

}  // namespace platform
