#pragma once

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/navigation/navigation_geometry.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

enum class NavigationObstacleShape { Box = 0, Cylinder = 1 };

// Marks a volume that units walk around: a box of `size` or an upright cylinder `size.x` across
// and `size.y` high, centred on `center`, all in the object's local units (so by default it is
// the object's unit box or cylinder mesh scaled like the object). Walkable ground keeps the
// agent radius away from it. The tiles it touches are rebuilt when it comes or goes.
class NavigationObstacle final : public SceneComponent {
public:
    NavigationObstacleShape shape = NavigationObstacleShape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    template <class V>
    void Fields(V& v) {
        v("shape", shape);
        v("size", size);
        v("center", center);
    }

    // The blocked volume now; empty (reported once) when the numbers are not usable.
    ObstacleVolume Volume();

    void OnEnable() override;
    void OnDisable() override;

private:
    ObstacleVolume BoxVolume() const;
    ObstacleVolume CylinderVolume() const;
    void Report(const std::string& problem);

    bool _reported = false;
};

}  // namespace platform

template <>
struct platform::reflect::EnumEntries<platform::NavigationObstacleShape> {
    static constexpr std::pair<platform::NavigationObstacleShape, const char*> entries[] = {
        {platform::NavigationObstacleShape::Box, "Box"},
        {platform::NavigationObstacleShape::Cylinder, "Cylinder"}};
};
