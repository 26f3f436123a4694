#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/scene/scene_component.h"

namespace platform {

// Marks a screen element of the HUD (the wallet, the settings button, the level title): labels
// that follow the world fade out rather than cover it. Counts while it is enabled and active.
class HudArea final : public SceneComponent {
public:
    template <class V>
    void Fields(V&) {}

    ~HudArea() override;
    void OnEnable() override;
    void OnDisable() override;

    // The rectangle it keeps clear, in screen pixels (bottom-left origin, size in z and w).
    glm::vec4 ScreenRect() const;

    // Every HUD area on screen now.
    static const std::vector<const HudArea*>& All();
    // Changes whenever an area joins or leaves All().
    static unsigned long long ListVersion();
};

}  // namespace platform
