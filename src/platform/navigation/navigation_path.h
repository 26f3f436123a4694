#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace platform {

enum class NavigationPathStatus {
    None,      // no mesh at the start or the end
    Partial,   // the end cannot be reached: the path ends at the nearest reachable point
    Complete,  // the path reaches the end
};

// A path on the navigation mesh: its corners from the start to the end, both included.
struct NavigationPath {
    NavigationPathStatus status = NavigationPathStatus::None;
    std::vector<glm::vec3> corners;
    float length = 0.0f;
};

}  // namespace platform
