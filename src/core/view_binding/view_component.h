#pragma once

#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene_component.h"

namespace Modules::Core {

// A scene component that copies its part of the scene object's state into components of the
// entity its element binds to. It runs only when listed on a ViewElement.
class ViewComponent : public platform::SceneComponent {
public:
    // `parentOnScene` is true whenever an element's Spawn calls it.
    virtual void EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& ecsWorld,
                            bool parentOnScene) = 0;
};

}  // namespace Modules::Core
