#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace app::bot {

// The ground footprint (world x, z) of something solid the player cannot walk through.
struct Box {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};  // half the size along x and z
};

// A way on the ground from `from` to `to` around solid boxes, keeping `clearance` (the
// player's radius and a margin) from them: A* over a grid of half-unit cells, then shortened
// wherever a straight line stays clear. Returns the waypoints after `from`, ending at `to` (or
// at the free spot nearest to it when `to` lies in a box); just `to` when nothing is in the
// way; empty when no way exists.
std::vector<glm::vec2> FindPath(glm::vec2 from, glm::vec2 to, const std::vector<Box>& solids,
                                float clearance);

}  // namespace app::bot
