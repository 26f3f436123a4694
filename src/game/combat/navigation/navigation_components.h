#pragma once

#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/navigation/navigation_agent.h"

namespace Modules::MV::Navigations {

// A unit that walks on the navigation mesh with its agent.
struct Navigation {
    platform::Ref<platform::NavigationAgent> Agent;
    float StoppingDistance = 0.0f;
    float ModSpeedWithoutUpgrades = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("Agent", Agent);
        v("StoppingDistance", StoppingDistance);
        v("ModSpeedWithoutUpgrades", ModSpeedWithoutUpgrades);
    }
};

// Walk towards this entity at this base speed.
struct FollowToTarget {
    platform::ecs::Entity TargetEntity;
    float Speed = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("TargetEntity", TargetEntity);
        v("Speed", Speed);
    }
};

// Following is suspended: the unit is stepping aside.
struct FollowPauseTag {};

}  // namespace Modules::MV::Navigations
