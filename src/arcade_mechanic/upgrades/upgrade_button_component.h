#pragma once

#include <string>

#include "arcade_mechanic/upgrades/upgrades_config.h"
#include "platform/core/asset_ref.h"
#include "platform/core/color.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "shared/currency/wallet.h"
#include "ui_screens/ui_entity.h"

namespace Modules::ArcadeIdleMechanic {

// One upgrade on the store's screen: its description, its level, the price of the next level
// (or "MAX") and the button that buys it. The button is disabled while the player cannot pay,
// at the top level, and for the carriers' upgrades while no carrier has been hired.
class UpgradeButtonComponent final : public UI::AUIEntity {
public:
    static constexpr const char* MaxText = "MAX";
    // What a carrier upgrade's level line says while no carrier is hired.
    static constexpr const char* NeedCarrierText = "Hire a carrier first";

    int upgradeId = 0;
    platform::AssetRef<UpgradesConfig> upgradesConfig;
    platform::Ref<platform::Text> descriptionText;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> levelText;         // optional: "Level 1/3"
    platform::Ref<platform::SceneObject> priceIcon;  // optional: hidden when there is no price
    // Optional: the button's face, in one colour while it buys and another while it cannot.
    platform::Ref<platform::Image> buttonImage;
    platform::Color enabledColor{0.25f, 0.75f, 0.42f, 1.0f};
    platform::Color disabledColor{0.64f, 0.65f, 0.69f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("upgradeId", upgradeId);
        v("upgradesConfig", upgradesConfig);
        v("descriptionText", descriptionText);
        v("priceText", priceText);
        v("button", button);
        v("levelText", levelText);
        v("priceIcon", priceIcon);
        v("buttonImage", buttonImage);
        v("enabledColor", enabledColor);
        v("disabledColor", disabledColor);
    }

    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
    void OnDestroy() override;

    // The wallets the price is compared with; by default the application's.
    void SetWallets(Shared::WalletsFacade* wallets) { _wallets = wallets; }
    // The carriers' upgrades wait for the first hired carrier.
    bool NeedToBuyCarriers() const;
    void UpdateButtonView();
    void UpgradeClicked();

private:
    int PlayerMoney() const;
    void ShowLevel(int level, int maxLevel, bool locked);
    void SetBuyable(bool buyable);

    platform::ecs::World* _world = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    int _listener = 0;
};

}  // namespace Modules::ArcadeIdleMechanic
