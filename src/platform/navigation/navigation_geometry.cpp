/*
 * Computes bounding boxes, convex footprints and ground overlap for navigation input. The
 * functions are free of shared state, and heights count only in the 3D box.
 */
#include "platform/navigation/navigation_geometry.h"

#include <algorithm>

namespace platform {

Bounds BoundsOf(const std::vector<glm::vec3>& points) {
    if (points.empty()) {
        return {};
    }
    glm::vec3 min = points.front();
    glm::vec3 max = points.front();
    for (const glm::vec3& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Bounds::FromMinMax(min, max);
}

std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    // Andrew's monotone chain.
    std::sort(points.begin(), points.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Fewer than three distinct points come back as they are, too few to form an area.
    if (points.size() < 3) {
        return points;
    }
    auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t k = 0;
    for (const glm::vec2& point : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], point) <= 0.0f) {
            --k;
        }
        hull[k++] = point;
    }
    // Walks back over the upper side. `lower` keeps the rightmost point, where the first chain
    // ended, from being popped.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i - 1];
    }
    // The way back ends on the starting point again, so the last entry is dropped: a square fills
    // five entries and keeps four.
    hull.resize(k - 1);
    return hull;
}

bool OverlapOnGround(const Bounds& a, const Bounds& b, float margin) {
    // The margin counts once per axis: with margin 1, boxes ending at x = 2 and starting at x = 3
    // still overlap.
    glm::vec3 aMin = a.Min(), aMax = a.Max(), bMin = b.Min(), bMax = b.Max();
    return aMin.x - margin <= bMax.x && bMin.x - margin <= aMax.x && aMin.z - margin <= bMax.z &&
           bMin.z - margin <= aMax.z;
}

}  // namespace platform
