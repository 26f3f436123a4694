#pragma once

#include "core/view_binding/view_component.h"

namespace Modules::Core {

// A view component that only puts the empty marker `Tag` on its entity.
template <class Tag>
class MarkerComponent : public ViewComponent {
public:
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override {
        world.GetOrAdd<Tag>(entity);
    }
};

}  // namespace Modules::Core
