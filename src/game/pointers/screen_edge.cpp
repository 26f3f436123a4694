/*
 * Works out where an icon can sit whole near the screen's border. PinAreaFor yields the rectangle
 * its centre may occupy, EdgePoint follows a direction out to that rectangle's border, and ClearOf
 * walks the result back inwards past rectangles already taken. The functions keep no state and
 * share one space, screen pixels.
 */
#include "game/pointers/screen_edge.h"

#include <algorithm>
#include <limits>

namespace Modules::MV::Pointers {
namespace {

// How far the icon steps back along its line while it covers a taken rectangle (pixels).
constexpr float kStep = 4.0f;

// The strict comparisons let edges touch: a half width of 10 at x = 20 does not cover a rectangle
// that starts at x = 30.
bool Covers(glm::vec2 point, glm::vec2 halfIcon, const glm::vec4& rect) {
    return point.x - halfIcon.x < rect.x + rect.z && rect.x < point.x + halfIcon.x &&
           point.y - halfIcon.y < rect.y + rect.w && rect.y < point.y + halfIcon.y;
}

bool CoversAny(glm::vec2 point, glm::vec2 halfIcon, const std::vector<glm::vec4>& taken) {
    return std::any_of(taken.begin(), taken.end(),
                       [&](const glm::vec4& rect) { return Covers(point, halfIcon, rect); });
}

}  // namespace

PinArea PinAreaFor(const glm::vec4& safeArea, glm::vec2 halfIcon, float margin) {
    const glm::vec2 inset = halfIcon + glm::vec2(margin);
    PinArea area{glm::vec2(safeArea.x, safeArea.y) + inset,
                 glm::vec2(safeArea.x + safeArea.z, safeArea.y + safeArea.w) - inset};
    for (int axis = 0; axis < 2; ++axis) {
        // Happens when the two insets exceed the side: a side of 10 from 0 with an inset of 8
        // gives min 8 and max 2, so both become 5.
        if (area.min[axis] > area.max[axis]) {
            area.min[axis] = area.max[axis] = (area.min[axis] + area.max[axis]) * 0.5f;
        }
    }
    return area;
}

glm::vec2 EdgePoint(const PinArea& area, glm::vec2 centre, glm::vec2 direction) {
    const glm::vec2 start = glm::clamp(centre, area.min, area.max);
    float reach = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
        // The border met first sets the reach: with 50 pixels left in x, 25 in y and direction (1,
        // 1), it is 25.
        if (direction[axis] > 0.0f) {
            reach = std::min(reach, (area.max[axis] - start[axis]) / direction[axis]);
        } else if (direction[axis] < 0.0f) {
            reach = std::min(reach, (area.min[axis] - start[axis]) / direction[axis]);
        }
    }
    // A nil direction sets no limit, and multiplying it by infinity would give NaN.
    if (reach == std::numeric_limits<float>::infinity()) {
        return start;
    }
    return glm::clamp(start + direction * reach, area.min, area.max);
}

glm::vec2 ClearOf(glm::vec2 point, glm::vec2 centre, glm::vec2 halfIcon,
                  const std::vector<glm::vec4>& taken) {
    const float length = glm::distance(point, centre);
    if (length <= 0.0f) {
        return centre;
    }
    const glm::vec2 back = (centre - point) / length;
    // A length of 10 tries 0, 4 and 8 pixels, then falls back to the centre without testing it.
    for (float moved = 0.0f; moved < length; moved += kStep) {
        const glm::vec2 candidate = point + back * moved;
        if (!CoversAny(candidate, halfIcon, taken)) {
            return candidate;
        }
    }
    return centre;
}

}  // namespace Modules::MV::Pointers
