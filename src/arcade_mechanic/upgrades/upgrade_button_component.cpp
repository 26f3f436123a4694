/*
 * Draws one upgrade's button from the config, the run's upgrade levels and the player's balance,
 * and turns a click into a purchase request. Init registers the button as an entity, writes the
 * description, draws the first view and subscribes to clicks; OnDestroy ends the subscription.
 * UpdateButtonView reads its sources once per call, so it has to be called again after a level or
 * balance changes. A click takes no money and raises no level here: it adds a MakeUpgradeSignal
 * for other code to act on.
 */
#include "arcade_mechanic/upgrades/upgrade_button_component.h"

#include <algorithm>

#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "arcade_mechanic/upgrades/upgrades_data.h"
#include "core/container/container_host.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

void UpgradeButtonComponent::Init(platform::ecs::World& world, platform::ecs::Entity) {
    _world = &world;
    // A facade given through SetWallets before Init is kept. With none from either source
    // PlayerMoney reads 0, so only an upgrade priced 0 can be bought.
    if (_wallets == nullptr) {
        if (Core::AppContainer* app = Core::AppContainer::Instance(); app && app->IsInstalled()) {
            app->SafeGetComponent(_wallets);
        }
    }
    world.Add<UpgradeButton>(world.NewEntity()) = {upgradeId,
                                                   platform::Ref<UpgradeButtonComponent>(this)};
    const UpgradesConfig* config = upgradesConfig.Get();
    const UpgradesParameters* parameters = nullptr;
    if (config != nullptr) {
        auto found =
            std::find_if(config->upgrades.begin(), config->upgrades.end(),
                         [this](const UpgradesParameters& p) { return p.upgradeId == upgradeId; });
        parameters = found != config->upgrades.end() ? &*found : nullptr;
    }
    if (parameters == nullptr) {
        platform::Log::Error("UpgradeButtonComponent on " + GetObject().Path() + ": upgrade " +
                             std::to_string(upgradeId) + " has no entry in " +
                             (config != nullptr ? config->Name() : "no upgrades config"));
    } else if (platform::Text* text = descriptionText.Get()) {
        text->text = parameters->description;
    }
    UpdateButtonView();
    // A listener id of 0 means not subscribed, so a repeated Init adds no second listener. The
    // lambda holds a bare `this`, which is why OnDestroy has to remove it.
    if (platform::Button* clickable = button.Get(); clickable != nullptr && _listener == 0) {
        _listener = clickable->AddListener([this] { UpgradeClicked(); });
    }
}

void UpgradeButtonComponent::OnDestroy() {
    if (platform::Button* clickable = button.Get(); clickable != nullptr && _listener != 0) {
        clickable->RemoveListener(_listener);
    }
    _listener = 0;
}

bool UpgradeButtonComponent::NeedToBuyCarriers() const {
    const bool carrierUpgrade = upgradeId == UpgradesData::CarrierCapacityUpgradeId ||
                                upgradeId == UpgradesData::CarrierInteractionSpeedUpgradeId ||
                                upgradeId == UpgradesData::CarrierSpeedUpgradeId;
    return carrierUpgrade &&
           UpgradesData::Instance().GetUpgradeValue(UpgradesData::AddCarrierUpgradeId) == 0.0f;
}

void UpgradeButtonComponent::UpdateButtonView() {
    const UpgradesData& upgrades = UpgradesData::Instance();
    // An unknown id has level -1, shown as 0. If its top level is also -1, the test below (-1 < 1)
    // treats it as having nothing left to buy.
    const int level = std::max(upgrades.GetCurrentLevel(upgradeId), 0);
    const int maxLevel = upgrades.GetMaxLevel(upgradeId);
    const bool locked = NeedToBuyCarriers();
    platform::Text* price = priceText.Get();
    ShowLevel(level, maxLevel, locked);
    // With three prices the levels run from 0 to 3: at level 2 the price at index 2 is shown, at
    // level 3 there is no next price.
    if (maxLevel < level + 1) {
        if (price != nullptr) {
            price->text = locked ? "" : MaxText;
        }
        if (platform::SceneObject* icon = priceIcon.Get()) {
            icon->SetActive(false);
        }
        SetBuyable(false);
        return;
    }
    const int cost = upgrades.GetPriceForLevel(upgradeId, level);
    if (price != nullptr) {
        price->text = std::to_string(cost);
    }
    if (platform::SceneObject* icon = priceIcon.Get()) {
        icon->SetActive(true);
    }
    // A missing price is -1, which a balance of 0 would cover, so the sign is tested as well.
    SetBuyable(!locked && cost >= 0 && PlayerMoney() >= cost);
}

void UpgradeButtonComponent::SetBuyable(bool buyable) {
    if (platform::Button* clickable = button.Get()) {
        clickable->interactable = buyable;
    }
    if (platform::Image* face = buttonImage.Get()) {
        face->color = buyable ? enabledColor : disabledColor;
    }
}

void UpgradeButtonComponent::UpgradeClicked() {
    if (_world == nullptr || !platform::ecs::World::Exists(_world)) {
        return;
    }
    const UpgradesData& upgrades = UpgradesData::Instance();
    // Level, price and balance are read again because the view may be older than the click. The
    // level is not raised to 0 here, so an id without a saved level is refused.
    const int level = upgrades.GetCurrentLevel(upgradeId);
    const int cost = upgrades.GetPriceForLevel(upgradeId, level);
    if (level < 0 || cost < 0 || PlayerMoney() < cost) {
        return;
    }
    // The target is absolute: two clicks made while the level is still 1 both ask for level 2.
    _world->Add<MakeUpgradeSignal>(_world->NewEntity()) = {upgradeId, level + 1};
}

int UpgradeButtonComponent::PlayerMoney() const {
    return _wallets != nullptr && !_wallets->Wallets.empty() ? _wallets->Player().Amount() : 0;
}

void UpgradeButtonComponent::ShowLevel(int level, int maxLevel, bool locked) {
    if (platform::Text* text = levelText.Get()) {
        text->text =
            locked ? NeedCarrierText
                   : "Level " + std::to_string(level) + "/" + std::to_string(std::max(maxLevel, 0));
    }
}

}  // namespace Modules::ArcadeIdleMechanic
