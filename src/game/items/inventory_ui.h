#pragma once

#include "arcade_mechanic/resources/resources_config.h"
#include "game/items/inventory_view.h"
#include "game/items/resource_counter.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "shared/serializable_dictionary/editor_serialized_dictionary.h"
#include "ui_screens/ui_entity.h"

namespace Modules::MV {

// The inventory panel of a screen: a counter for each resource kind it shows (hidden while
// the player has none) and the rescued-civilian counter, "count/maximum". A kind without a
// counter is not shown here (the screen's wallet shows the money).
class InventoryUI final : public UI::AUIEntity, public IInventoryPanel {
public:
    using Counters = Shared::EditorSerializedDictionary<ArcadeIdleMechanic::ResourceType,
                                                        platform::Ref<ResourceCounter>>;
    Counters _resourceCounters;
    platform::Ref<platform::Text> _civilianCounterText;

    template <class V>
    void Fields(V& v) {
        v("_resourceCounters", _resourceCounters);
        v("_civilianCounterText", _civilianCounterText);
    }

    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    void SetCivilianCounter(int value, int maxCount) override;
    void SetResourceCounter(int resourceId, int value) override;
};

}  // namespace Modules::MV
