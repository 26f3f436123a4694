#pragma once

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "arcade_mechanic/resources/resources_config.h"
#include "core/view_binding/scene_view.h"
#include "platform/ecs/world.h"

namespace Modules::ArcadeIdleMechanic {

// The straight-line distance between the scene objects of two entities; entities without a
// live scene object, or at a broken position, count as infinitely far (so sorts stay ordered).
inline float DistanceBetween(platform::ecs::World& world, platform::ecs::Entity a,
                             platform::ecs::Entity b) {
    const auto objectOf = [&world](platform::ecs::Entity entity) -> platform::SceneObject* {
        if (!world.IsAlive(entity) || !world.Has<Core::SceneView>(entity)) {
            return nullptr;
        }
        return world.Get<Core::SceneView>(entity).SceneObject.Get();
    };
    const platform::SceneObject* first = objectOf(a);
    const platform::SceneObject* second = objectOf(b);
    if (first == nullptr || second == nullptr) {
        return std::numeric_limits<float>::infinity();
    }
    const float distance =
        glm::distance(first->GetTransform().Position(), second->GetTransform().Position());
    return std::isnan(distance) ? std::numeric_limits<float>::infinity() : distance;
}

// A kind carriers may fetch: described in the config and not money.
inline bool IsGatherableKind(const ResourcesConfig& config, int typeId) {
    const ResourceParameters* parameters = config.GetResourceParameters(typeId);
    return parameters != nullptr && !parameters->isMoney;
}

}  // namespace Modules::ArcadeIdleMechanic
