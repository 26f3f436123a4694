#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ecs/world.h"

namespace Modules::MV::UnsafeZones {

// An open zone's circle of light: where it stands and how far it reaches.
struct OpenLight {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// The lights of every open zone of the level. A zone's light is judged where its circle is drawn
// (the circle may stand apart from the zone's pad), at the radius it opens to.
std::vector<OpenLight> OpenLights(platform::ecs::World& world, platform::ecs::Filter& zones);

// Whether `position` lies within `margin` beyond some open light.
bool InsideSomeLight(const std::vector<OpenLight>& lights, const glm::vec3& position, float margin);

}  // namespace Modules::MV::UnsafeZones
