#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace app::bot {

// A round area on the ground plane (world x, z) to keep out of: a pad the bot does not mean to
// step on.
struct Circle {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
};

// The unit direction to walk from `from` towards `to`, bent around the nearest circle that
// lies across the straight way; asked again every frame, it leads around the circle's rim.
// Circles that hold `from` or `to` are not avoided (the bot stands in one or makes for it).
// Zero when `from` is `to`.
glm::vec2 Heading(glm::vec2 from, glm::vec2 to, const std::vector<Circle>& avoid);

}  // namespace app::bot
