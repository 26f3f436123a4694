/*
 * Puts resource numbers on screen and ties each counter component to an ECS entity. Both
 * EntityInit methods ignore the entity they are handed and create another, which carries a
 * reference back to the component and the level tag. The inventory counter reads its numbers from
 * the attached inventory, while the order counter is handed its number by the caller.
 */
#include "arcade_mechanic/resources/resource_counters.h"

#include <string>

#include "core/level_loading/level_components.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

void InventoryResourceCounterComponent::EntityInit(platform::ecs::Entity,
                                                   platform::ecs::World& world, bool) {
    const platform::ecs::Entity counter = world.NewEntity();
    world.Add<InventoryResourceCounter>(counter).Counter = platform::Ref(this);
    world.Add<Core::LevelEntityTag>(counter);
}

void InventoryResourceCounterComponent::UpdateView() {
    const InventoryComponent* inventory = attachedInventory.Get();
    if (inventory == nullptr) {
        return;
    }
    const int count = inventory->ResourceAmountOfType(resourceTypeIdToShow);
    const int limit = inventory->GetTypeLimit(resourceTypeIdToShow);
    // The text is rewritten only when the number differs from the last one recorded, so repeated
    // calls with an unchanged inventory build no strings.
    if (count != _currentCount) {
        if (platform::Text* text = currentCountText.Get()) {
            text->text = std::to_string(count);
        }
        _currentCount = count;
    }
    if (limit != _maxCount) {
        if (platform::Text* text = maxCountText.Get()) {
            text->text = std::to_string(limit);
        }
        _maxCount = limit;
    }
}

void OrderResourceCounterComponent::EntityInit(platform::ecs::Entity, platform::ecs::World& world,
                                               bool) {
    const platform::ecs::Entity counter = world.NewEntity();
    world.Add<OrderResourceCounter>(counter).Counter = platform::Ref(this);
    world.Add<Core::LevelEntityTag>(counter);
    // Kept for OnDestroy, which needs both to delete the entity made here.
    _world = &world;
    _counterEntity = counter;
    ToggleCounter(false);
}

void OrderResourceCounterComponent::OnDestroy() {
    // The world may go before the component, so its existence is checked before it is
    // dereferenced; the entity may already have been removed with the level.
    if (_world != nullptr && platform::ecs::World::Exists(_world) &&
        _world->IsAlive(_counterEntity)) {
        _world->DelEntity(_counterEntity);
    }
}

void OrderResourceCounterComponent::ToggleCounter(bool isEnabled) {
    if (platform::RectTransform* panel = counterPanel.Get()) {
        panel->GetObject().SetActive(isEnabled);
    }
}

void OrderResourceCounterComponent::UpdateView(int remainingCount) {
    if (platform::Text* text = remainingCountText.Get()) {
        text->text = std::to_string(remainingCount);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
