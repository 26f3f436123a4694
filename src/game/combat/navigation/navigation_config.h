#pragma once

#include "platform/core/object.h"

namespace Modules::MV::Navigations {

// How units of the game layer walk on the navigation mesh.
class NavigationConfig final : public platform::Object {
public:
    float stoppingDistance = 1.7f;
    float modMovementSpeedWithoutUpgrades = 1.0f;  // a speed multiplier
    float movementAcceleration = 8.0f;

    template <class V>
    void Fields(V& v) {
        v("stoppingDistance", stoppingDistance);
        v("modMovementSpeedWithoutUpgrades", modMovementSpeedWithoutUpgrades);
        v("movementAcceleration", movementAcceleration);
    }
};

}  // namespace Modules::MV::Navigations
