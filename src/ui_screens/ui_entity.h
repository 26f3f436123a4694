#pragma once

#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene_component.h"

namespace Modules::UI {

// A UI element that needs the world: its screen calls Init with the world and the screen's
// entity when the screen is created.
class AUIEntity : public platform::SceneComponent {
public:
    virtual void Init(platform::ecs::World& world, platform::ecs::Entity screen) = 0;
};

}  // namespace Modules::UI
