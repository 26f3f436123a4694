#pragma once

#include <vector>

#include "core/view_binding/view_component.h"
#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene_component.h"

namespace Modules::Core {

class IViewElement {
public:
    virtual ~IViewElement() = default;
    virtual void Allocate(platform::ecs::Entity entity, platform::ecs::World& world) = 0;
};

// Marks the root of something that becomes one entity. Spawn binds the scene object to a new
// entity: OnSpawn, then EntityInit of every listed view component in order; then the element
// removes itself, so it binds exactly once.
class ViewElement : public platform::SceneComponent, public IViewElement {
public:
    std::vector<platform::Ref<ViewComponent>> _components;

    template <class V>
    void Fields(V& v) {
        v("_components", _components);
    }

    void Spawn(platform::ecs::Entity entity, platform::ecs::World& world);
    // Clones this element's scene object and binds the clone. Callers usually clone templates
    // themselves and call Spawn.
    void Allocate(platform::ecs::Entity entity, platform::ecs::World& world) override;

protected:
    // Derived template roots call this first, then add their own components.
    virtual void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world);
};

}  // namespace Modules::Core
