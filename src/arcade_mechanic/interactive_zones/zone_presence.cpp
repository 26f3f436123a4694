/*
 * Measures one interactor against one zone and reports two separate flags, with the collider's
 * dynamic type choosing between a distance test and a bounds test. Both flags can be false, which
 * callers must treat as no change.
 */
#include "arcade_mechanic/interactive_zones/zone_presence.h"

#include "arcade_mechanic/player/moving_unit.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

// Beyond the radius times this, a sphere zone lets its interactor go.
constexpr float kExitMargin = 1.1f;

}  // namespace

ZonePresence MeasurePresence(const platform::SceneObject& zoneObject,
                             const platform::Collider& zoneCollider, glm::vec3 position,
                             const platform::Bounds& interactorBounds, float insideSlack) {
    ZonePresence presence;
    if (const auto* sphere = dynamic_cast<const platform::SphereCollider*>(&zoneCollider)) {
        const float distance = glm::distance(position, zoneObject.GetTransform().Position());
        const float radius = PhysicsExtensions::GetScaledRadius(*sphere);
        // With radius 2 and no slack, distance 2.0 is inside, 2.1 is neither and 2.3 is outside.
        // Slack widens only the inside test: at 0.5, a distance of 2.3 sets both flags.
        presence.inside = distance <= radius + insideSlack;
        presence.outside = distance > radius * kExitMargin;
    } else {
        const platform::Bounds zoneBounds = zoneCollider.GetBounds();
        presence.inside = zoneBounds.Contains(position);
        presence.outside = !zoneBounds.Intersects(interactorBounds);
    }
    return presence;
}

platform::Bounds InteractorBounds(const platform::Collider* collider, glm::vec3 position) {
    return collider != nullptr ? collider->GetBounds()
                               : platform::Bounds{position, glm::vec3(0.0f)};
}

}  // namespace Modules::ArcadeIdleMechanic
