#include "game/items/inventory_ui.h"

#include <string>

namespace Modules::MV {

void InventoryUI::Init(platform::ecs::World& world, platform::ecs::Entity screen) {
    world.GetOrAdd<InventoryView>(screen).View = this;
}

void InventoryUI::SetCivilianCounter(int value, int maxCount) {
    if (platform::Text* text = _civilianCounterText.Get()) {
        text->text = std::to_string(value) + "/" + std::to_string(maxCount);
    }
}

}  // namespace Modules::MV
