#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui_screens/ui_buttons.h"
#include "ui_screens/ui_entity.h"

namespace Modules::MV::OfflineEarnings {

// The welcome-back panel: how long the player was away, the amount counting up, and the coins
// that fly from the "Collect" button into the wallet shown on the panel.
class WelcomeBackUI final : public UI::AUIEntity {
public:
    platform::Ref<platform::Text> _awayText;
    platform::Ref<platform::Text> _amountText;
    platform::Ref<platform::RectTransform> _collectButton;
    platform::Ref<platform::RectTransform> _wallet;
    // Coin images on a layer that covers the whole screen, inactive until they fly.
    std::vector<platform::Ref<platform::RectTransform>> _coins;

    template <class V>
    void Fields(V& v) {
        v("_awayText", _awayText);
        v("_amountText", _amountText);
        v("_collectButton", _collectButton);
        v("_wallet", _wallet);
        v("_coins", _coins);
    }

    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
};

struct WelcomeBackView {
    platform::Ref<WelcomeBackUI> View;

    template <class V>
    void Fields(V& v) {
        v("View", View);
    }
};

// One-frame, on its own entity: the player asked for the offline earnings.
struct CollectOfflineEarningsSignal {};

// The "Collect" button.
class CollectOfflineEarningsButton final : public UI::WordEventButton {
protected:
    void Do() override;
};

}  // namespace Modules::MV::OfflineEarnings
