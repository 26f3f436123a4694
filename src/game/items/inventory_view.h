#pragma once

namespace Modules::MV {

// The inventory panel as the game layer's systems drive it.
class IInventoryPanel {
public:
    virtual ~IInventoryPanel() = default;
    // Shows `value` of `maxCount` rescued civilians.
    virtual void SetCivilianCounter(int value, int maxCount) = 0;
    // Shows `value` units of resource kind `resourceId` (0: money); hidden at 0.
    virtual void SetResourceCounter(int resourceId, int value) {
        (void)resourceId;
        (void)value;
    }
};

// On the screen entity of a screen that shows the inventory panel.
struct InventoryView {
    IInventoryPanel* View = nullptr;
};

}  // namespace Modules::MV
