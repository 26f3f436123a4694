/*
 * Writes resource amounts and the civilian tally into the texts of one inventory panel. Init
 * publishes the panel as an InventoryView on the screen entity and hides the counters; after that,
 * numbers arrive through the view, and a counter shows or hides by its value.
 */
#include "game/items/inventory_ui.h"

#include <string>

#include "platform/scene/scene_object.h"

namespace Modules::MV {

void InventoryUI::Init(platform::ecs::World& world, platform::ecs::Entity screen) {
    world.GetOrAdd<InventoryView>(screen).View = this;
    for (auto& [kind, counter] : _resourceCounters) {
        if (ResourceCounter* shown = counter.Get()) {
            shown->GetObject().SetActive(false);
        }
    }
}

void InventoryUI::SetResourceCounter(int resourceId, int value) {
    auto found = _resourceCounters.find(static_cast<ArcadeIdleMechanic::ResourceType>(resourceId));
    if (found == _resourceCounters.end() || found->second.Get() == nullptr) {
        return;
    }
    ResourceCounter& counter = *found->second.Get();
    // The object is switched on before SetCounter, so the counter's appearance plays on something
    // already visible. The -1 leaves out the maximum.
    counter.GetObject().SetActive(value > 0);
    counter.SetCounter(value, -1);
}

void InventoryUI::SetCivilianCounter(int value, int maxCount) {
    if (platform::Text* text = _civilianCounterText.Get()) {
        text->text = std::to_string(value) + "/" + std::to_string(maxCount);
    }
}

}  // namespace Modules::MV
