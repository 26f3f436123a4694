#pragma once

#include <glm/glm.hpp>

#include "platform/scene/scene_component.h"

namespace platform {

class RectTransform;

// Put on a screen element anchored to one side: for a left-handed player (ComfortSettings) its
// horizontal anchors, pivot and offset are mirrored, so a button at the right edge sits at the
// left edge, as far in. Follows the setting while the element lives; the designer's layout is
// the right-handed one.
class HandedLayout final : public SceneComponent {
public:
    template <class V>
    void Fields(V&) {}

    void Start() override;
    void Update() override;
    bool Mirrored() const { return _mirrored; }

private:
    void Follow();

    bool _mirrored = false;
};

}  // namespace platform
