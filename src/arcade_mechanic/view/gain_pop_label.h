#pragma once

#include <glm/glm.hpp>

#include <string>

#include "arcade_mechanic/resources/inventory_component.h"
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "shared/currency/wallet.h"

namespace Modules::ArcadeIdleMechanic {

// A short "+N" that rises and fades beside the carrier when money reaches the player's wallet
// or crates reach its inventory; gains of the same kind while one shows add up in it.
class GainPopLabel final : public platform::SceneComponent {
public:
    platform::Ref<InventoryComponent> _inventory;
    platform::Ref<platform::Text> _text;
    platform::Ref<platform::CanvasGroup> _group;
    float _rise = 70.0f;  // canvas units
    float _time = 0.9f;   // seconds
    platform::Color _moneyColor{1.0f, 0.84f, 0.3f, 1.0f};
    platform::Color _resourceColor{0.55f, 0.9f, 0.55f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("_inventory", _inventory);
        v("_text", _text);
        v("_group", _group);
        v("_rise", _rise);
        v("_time", _time);
        v("_moneyColor", _moneyColor);
        v("_resourceColor", _resourceColor);
    }

    void Start() override;
    void LateUpdate() override;
    // The wallet whose gains show; by default the application's player wallet.
    void SetWallets(Shared::WalletsFacade* wallets);
    void Show(bool money, int amount);

    bool IsShowing() const { return _left > 0.0f; }
    int ShownAmount() const { return _shown; }

private:
    int WalletAmount() const;
    int CarriedResources() const;
    void Place();

    Shared::WalletsFacade* _wallets = nullptr;
    int _lastMoney = 0;
    int _lastResources = 0;
    bool _showingMoney = false;
    int _shown = 0;
    float _left = 0.0f;
    glm::vec2 _rest{0.0f};
};

}  // namespace Modules::ArcadeIdleMechanic
