#pragma once

#include "core/ecs_host/systems_provider.h"
#include "core/view_binding/view_component.h"
#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace Modules::Shared {

// The input module's provider: a group named after the asset with the tap tracker; registers
// PointerDown, PointerClick and PointerUp as one-frame.
class UserInputSystems final : public platform::Object, public Core::ISystemsProvider {
public:
    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;
};

// Reports a press on its element as PointerDown on the bound entity.
class PointerListener final : public Core::ViewComponent, public platform::IPointerDownHandler {
public:
    template <class V>
    void Fields(V& v) {
        v.State("_entity", _entity);
    }
    void EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& ecsWorld,
                    bool parentOnScene) override;
    void OnPointerDown(const platform::PointerEventData& data) override;

private:
    platform::ecs::Entity _entity;
    platform::ecs::World* _world = nullptr;
};

}  // namespace Modules::Shared
