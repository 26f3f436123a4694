#pragma once

#include "arcade_mechanic/npc/npc_components.h"
#include "core/view_binding/marker_component.h"
#include "core/view_binding/view_component.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

// The scene components that make a holder a client or a cashier.
class ClientComponent final : public Core::MarkerComponent<ClientTag> {};
class CashierComponent final : public Core::MarkerComponent<CashierTag> {};

// Stand points at a target zone: clients go to the first, carriers to the second.
class MovementTargetsForNPCComponent final : public Core::ViewComponent {
public:
    platform::Ref<platform::SceneObject> clientTargetTransform;
    platform::Ref<platform::SceneObject> carrierTargetTransform;

    template <class V>
    void Fields(V& v) {
        v("clientTargetTransform", clientTargetTransform);
        v("carrierTargetTransform", carrierTargetTransform);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override {
        MovementTargetsForNPC& targets = world.GetOrAdd<MovementTargetsForNPC>(entity);
        targets.ClientTargetTransform = clientTargetTransform;
        targets.CarrierTargetTransform = carrierTargetTransform;
    }
};

// A cash register: where its cashier stands.
class CashRegisterComponent final : public Core::ViewComponent {
public:
    platform::Ref<platform::SceneObject> cashierPlaceTransform;

    template <class V>
    void Fields(V& v) {
        v("cashierPlaceTransform", cashierPlaceTransform);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override {
        world.GetOrAdd<CashRegister>(entity).CashierPlaceTransform = cashierPlaceTransform;
    }
};

// Where clients leave the level.
class ClientExitComponent final : public Core::ViewComponent {
public:
    platform::Ref<platform::SceneObject> exitTransform;

    template <class V>
    void Fields(V& v) {
        v("exitTransform", exitTransform);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override {
        world.GetOrAdd<ClientExit>(entity).Transform = exitTransform;
    }
};

}  // namespace Modules::ArcadeIdleMechanic
