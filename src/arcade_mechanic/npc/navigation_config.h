#pragma once

#include <optional>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::ArcadeIdleMechanic {

// How an NPC of the arcade mechanic walks on the navigation mesh; shared by the NPC templates
// that name it.
class NavigationConfig final : public platform::Object {
public:
    float stoppingDistance = 0.3f;                 // world units
    float maxMovementSpeedWithoutUpgrades = 3.0f;  // world units per second
    float movementAcceleration = 8.0f;

    template <class V>
    void Fields(V& v) {
        v("stoppingDistance", stoppingDistance);
        v("maxMovementSpeedWithoutUpgrades", maxMovementSpeedWithoutUpgrades);
        v("movementAcceleration", movementAcceleration);
    }

    // Negative distances, speeds or accelerations.
    std::optional<platform::reflect::FieldProblem> CheckRead() const;
};

}  // namespace Modules::ArcadeIdleMechanic
