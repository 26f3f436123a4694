#pragma once

#include "arcade_mechanic/resources/inventory_component.h"
#include "core/view_binding/view_component.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Modules::ArcadeIdleMechanic {

// Shows how much of one kind an inventory holds, and its cap for that kind.
class InventoryResourceCounterComponent final : public Core::ViewComponent {
public:
    platform::Ref<InventoryComponent> attachedInventory;
    int resourceTypeIdToShow = 0;
    platform::Ref<platform::Text> currentCountText;
    platform::Ref<platform::Text> maxCountText;

    template <class V>
    void Fields(V& v) {
        v("attachedInventory", attachedInventory);
        v("resourceTypeIdToShow", resourceTypeIdToShow);
        v("currentCountText", currentCountText);
        v("maxCountText", maxCountText);
        v.State("_currentCount", _currentCount);
        v.State("_maxCount", _maxCount);
    }

    // Binds a counter entity of its own, removed with the level.
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
    void UpdateView();

private:
    int _currentCount = 0;
    int _maxCount = 0;
};

struct InventoryResourceCounter {
    platform::Ref<InventoryResourceCounterComponent> Counter;

    template <class V>
    void Fields(V& v) {
        v("Counter", Counter);
    }
};

// Shows how much of an order is still to be brought; hidden until an order uses it.
class OrderResourceCounterComponent final : public Core::ViewComponent {
public:
    platform::Ref<InventoryComponent> inventory;
    int resourceTypeIdToShow = 0;
    platform::Ref<platform::RectTransform> counterPanel;
    platform::Ref<platform::Text> remainingCountText;

    template <class V>
    void Fields(V& v) {
        v("inventory", inventory);
        v("resourceTypeIdToShow", resourceTypeIdToShow);
        v("counterPanel", counterPanel);
        v("remainingCountText", remainingCountText);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
    void ToggleCounter(bool isEnabled);
    void UpdateView(int remainingCount);
    // The counter's entity goes with it: a client leaving the level takes its counters along.
    void OnDestroy() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Entity _counterEntity;
};

struct OrderResourceCounter {
    platform::Ref<OrderResourceCounterComponent> Counter;

    template <class V>
    void Fields(V& v) {
        v("Counter", Counter);
    }
};

}  // namespace Modules::ArcadeIdleMechanic
