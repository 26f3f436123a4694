#pragma once

#include "core/view_binding/marker_component.h"
#include "platform/core/object.h"

namespace Modules::ArcadeIdleMechanic {

class UpgradeButtonComponent;

// The entity is an upgrades store (it is also an interactive zone).
struct UpgradeStore {};
// A request to open the store; consumed by OpenUpgradesStore.
struct OpenShopTag {};
// The store's screen is open.
struct ShopIsOpenedTag {};
// A request to close the store; consumed by CloseUpgradesStore.
struct CloseShopTag {};
// One-frame: the store opened or closed this frame.
struct OpenedShopSignal {};
struct ClosedShopSignal {};

// One-frame, on an entity of its own: buy the upgrade up to `TargetLevel`.
struct MakeUpgradeSignal {
    int UpgradeId = 0;
    int TargetLevel = 0;

    template <class V>
    void Fields(V& v) {
        v.State("UpgradeId", UpgradeId);
        v.State("TargetLevel", TargetLevel);
    }
};

// One-frame, on an entity of its own: the upgrade reached `NewLevel`.
struct UpgradeCompletedSignal {
    int UpgradeId = 0;
    int NewLevel = 0;

    template <class V>
    void Fields(V& v) {
        v.State("UpgradeId", UpgradeId);
        v.State("NewLevel", NewLevel);
    }
};

// One entity per button of the store's screen.
struct UpgradeButton {
    int UpgradeId = 0;
    platform::Ref<UpgradeButtonComponent> Button;

    template <class V>
    void Fields(V& v) {
        v.State("UpgradeId", UpgradeId);
    }
};

// Makes a zone an upgrades store.
class UpgradesStoreComponent final : public Core::MarkerComponent<UpgradeStore> {};

}  // namespace Modules::ArcadeIdleMechanic
