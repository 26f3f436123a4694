#pragma once

#include "core/view_binding/entity_ref.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV {

// The entity the civilian's reward object is bound to, or the null entity while it is unbound.
inline platform::ecs::Entity RewardEntityOf(platform::ecs::World& world,
                                            const platform::SceneObject* reward) {
    if (reward == nullptr) {
        return platform::ecs::NullEntity;
    }
    const auto* reference = reward->GetComponent<Core::EntityRef>();
    if (reference == nullptr || !world.IsAlive(reference->Entity)) {
        return platform::ecs::NullEntity;
    }
    return reference->Entity;
}

}  // namespace Modules::MV
