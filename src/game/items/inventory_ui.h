#pragma once

#include "game/items/inventory_view.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "ui_screens/ui_entity.h"

namespace Modules::MV {

// The inventory panel of a screen: so far the rescued-civilian counter, "count/maximum".
class InventoryUI final : public UI::AUIEntity, public IInventoryPanel {
public:
    platform::Ref<platform::Text> _civilianCounterText;

    template <class V>
    void Fields(V& v) {
        v("_civilianCounterText", _civilianCounterText);
    }

    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    void SetCivilianCounter(int value, int maxCount) override;
};

}  // namespace Modules::MV
