/*
 * Gathers the circles of the unlocked zones and tests a position against them. The entry and exit
 * systems share both functions and differ in the margin they pass, so one notion of light serves
 * both.
 */
#include "game/unsafe_zones/unsafe_zone_geometry.h"

#include "game/unlockable_zones/light_component.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "game/unlockable_zones/zone_unlock_progress_component.h"

namespace Modules::MV::UnsafeZones {

std::vector<OpenLight> OpenLights(platform::ecs::World& world, platform::ecs::Filter& zones) {
    std::vector<OpenLight> lights;
    for (platform::ecs::Entity zone : zones) {
        const UnlockableZones::ZoneUnlockProgressComponent* progress =
            world.Get<UnlockableZones::Unlockable>(zone).View.Get();
        const UnlockableZones::LightComponent* light =
            world.Get<UnlockableZones::LightCircle>(zone).View.Get();
        if (progress == nullptr || light == nullptr || !progress->isUnlocked()) {
            continue;
        }
        const platform::SceneObject* circle = light->_circleMask.Get();
        // A light without a circle object is centred on the zone's own object instead.
        const glm::vec3 center = circle != nullptr
                                     ? circle->GetTransform().Position()
                                     : progress->GetObject().GetTransform().Position();
        lights.push_back({center, light->radius()});
    }
    return lights;
}

bool InsideSomeLight(const std::vector<OpenLight>& lights, const glm::vec3& position,
                     float margin) {
    for (const OpenLight& light : lights) {
        // The comparison is strict and in three dimensions, so height counts. With a radius of 5
        // and a margin of 2, 6.9 units is inside and 7.0 is not.
        if (glm::distance(position, light.center) < light.radius + margin) {
            return true;
        }
    }
    return false;
}

}  // namespace Modules::MV::UnsafeZones
