/*
 * Turns a box or cylinder placed on an object into a world-space volume that the navigation build
 * treats as blocked: an outline seen from above, a bottom and top height, and bounds. Enabling and
 * disabling only join and leave the current NavigationWorld. The world asks for the volume later,
 * during a build, so the fields and transform count as they stand then. Unusable numbers give an
 * empty volume, which the build leaves out.
 */
#include "platform/navigation/navigation_obstacle.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "platform/navigation/navigation_world.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sides of the polygon that stands for a cylinder's footprint.
constexpr int kCylinderSides = 16;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

ObstacleVolume NavigationObstacle::Volume() {
    // Checked before any geometry is made, for both shapes alike, so a cylinder is also refused
    // for a bad size.z, which it does not otherwise use. A size of 0 passes.
    if (!Finite(size) || !Finite(center) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        Report(
            fmt::format("size [{}, {}, {}] and center must be finite, the size not negative; "
                        "it blocks nothing",
                        size.x, size.y, size.z));
        return {};
    }
    ObstacleVolume volume = shape == NavigationObstacleShape::Box ? BoxVolume() : CylinderVolume();
    // Finite fields can still end in a non-finite height once the object's transform is applied,
    // so the result is checked as well.
    if (!std::isfinite(volume.bottom) || !std::isfinite(volume.top)) {
        Report("its transform is not finite; it blocks nothing");
        return {};
    }
    return volume;
}

ObstacleVolume NavigationObstacle::BoxVolume() const {
    const Transform& transform = GetTransform();
    const glm::vec3 half = size * 0.5f;
    std::vector<glm::vec3> corners;
    std::vector<glm::vec2> footprint;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the side on x, y and z, so 0 to 7 visits each corner once:
        // i = 5 (binary 101) gives (+1, -1, +1).
        glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        glm::vec3 corner = transform.TransformPoint(center + half * sign);
        corners.push_back(corner);
        footprint.emplace_back(corner.x, corner.z);
    }
    ObstacleVolume volume;
    // A rotated box can have any of its corners outermost seen from above, so all eight go into
    // the hull and a tilted box blocks everything beneath its outline.
    volume.outline = ConvexHull(std::move(footprint));
    volume.bounds = BoundsOf(corners);
    volume.bottom = volume.bounds.Min().y;
    volume.top = volume.bounds.Max().y;
    return volume;
}

ObstacleVolume NavigationObstacle::CylinderVolume() const {
    const Transform& transform = GetTransform();
    // Only position and scale are taken, so the cylinder stays upright however the object is
    // rotated. The absolute value keeps the radius and height positive under a mirroring scale,
    // and the larger of x and z below keeps the footprint round under an uneven one. A size.x of 1
    // at scale 1 gives 0.5 / cos(pi / 16), about 0.51.
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    const glm::vec3 middle = transform.TransformPoint(center);
    // The polygon's sides touch the circle, so it covers all of it.
    const float radius = size.x * 0.5f * std::max(scale.x, scale.z) /
                         std::cos(kPi / static_cast<float>(kCylinderSides));
    const float halfHeight = size.y * 0.5f * scale.y;
    ObstacleVolume volume;
    for (int i = 0; i < kCylinderSides; ++i) {
        float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kCylinderSides);
        volume.outline.emplace_back(middle.x + radius * std::cos(angle),
                                    middle.z + radius * std::sin(angle));
    }
    volume.bottom = middle.y - halfHeight;
    volume.top = middle.y + halfHeight;
    volume.bounds = Bounds::FromMinMax({middle.x - radius, volume.bottom, middle.z - radius},
                                       {middle.x + radius, volume.top, middle.z + radius});
    return volume;
}

void NavigationObstacle::Report(const std::string& problem) {
    // Volume runs again at each build, so without the flag the same error would be logged every
    // time. The flag covers the whole component: a different problem later on is not logged.
    if (!_reported) {
        _reported = true;
        Log::Error(fmt::format("NavigationObstacle on {}: {}", GetObject().Path(), problem));
    }
}

void NavigationObstacle::OnEnable() {
    // Without a current world the component joins nothing, and OnDisable likewise has nothing to
    // leave.
    if (NavigationWorld* world = NavigationWorld::Current()) {
        world->AddObstacle(*this);
    }
}

void NavigationObstacle::OnDisable() {
    if (NavigationWorld* world = NavigationWorld::Current()) {
        world->RemoveObstacle(*this);
    }
}

}  // namespace platform
