#pragma once

#include <functional>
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
    // For an element whose object is inactive (a level part that something reveals later):
    // binds it to a new entity of `world` as soon as its object becomes active, calling
    // `onEntity` on that entity first (a level marks it as its own).
    void BindWhenActive(platform::ecs::World& world,
                        std::function<void(platform::ecs::Entity)> onEntity = {});
    bool IsWaitingForActivation() const { return _pendingWorld != nullptr; }

    void OnEnable() override;

protected:
    // Derived template roots call this first, then add their own components.
    virtual void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world);
    // Called once when the element starts waiting for its object to become active.
    virtual void OnWaitingForActivation(platform::ecs::World&) {}

private:
    platform::ecs::World* _pendingWorld = nullptr;
    std::function<void(platform::ecs::Entity)> _onPendingEntity;
};

}  // namespace Modules::Core
