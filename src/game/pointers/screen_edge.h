#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace Modules::MV::Pointers {

// Where on the screen an icon may sit whole: the safe area shrunk by the icon's half size and a
// margin, in screen pixels (origin bottom-left).
struct PinArea {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
};

// `safeArea` is (x, y, width, height); an area too small for the icon shrinks to its middle.
PinArea PinAreaFor(const glm::vec4& safeArea, glm::vec2 halfIcon, float margin);

// The point where the line from `centre` in `direction` leaves the area (the centre itself, held
// inside the area, when the direction is nil).
glm::vec2 EdgePoint(const PinArea& area, glm::vec2 centre, glm::vec2 direction);

// The point moved back along the line towards `centre` until an icon of `halfIcon` around it
// covers none of the taken rectangles (x, y, width, height: the HUD, other icons), or `centre`
// when it always would.
glm::vec2 ClearOf(glm::vec2 point, glm::vec2 centre, glm::vec2 halfIcon,
                  const std::vector<glm::vec4>& taken);

}  // namespace Modules::MV::Pointers
