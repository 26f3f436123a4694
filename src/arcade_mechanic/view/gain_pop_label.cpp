/*
 * Watches the wallet balance and the carried resources, and shows each rise it picks up as a "+N"
 * that floats up and fades. LateUpdate compares both totals with those of the previous frame, Show
 * sets the text and restarts the timer, and Place derives position and opacity from the time left.
 * Start must run first, as it records the resting position and the starting totals.
 */
#include "arcade_mechanic/view/gain_pop_label.h"

#include <algorithm>

#include "arcade_mechanic/resources/resource_components.h"
#include "core/container/container_host.h"
#include "platform/app/time.h"
#include "platform/ui/rect_transform.h"

namespace Modules::ArcadeIdleMechanic {

void GainPopLabel::Start() {
    if (_wallets == nullptr) {
        Core::AppContainer* app = Core::AppContainer::Instance();
        if (app != nullptr && app->IsInstalled()) {
            app->SafeGetComponent(_wallets);
        }
    }
    // Place always offsets from this stored position, so the rise does not add up from one pop to
    // the next.
    if (platform::Text* text = _text.Get()) {
        if (platform::RectTransform* rect = platform::RectTransform::Of(text->GetObject())) {
            _rest = rect->anchoredPosition;
        }
    }
    _lastMoney = WalletAmount();
    _lastResources = CarriedResources();
    _left = 0.0f;
    Place();
}

void GainPopLabel::SetWallets(Shared::WalletsFacade* wallets) {
    _wallets = wallets;
    // Taking the new wallet's balance as the baseline keeps the switch itself from showing as a
    // gain.
    _lastMoney = WalletAmount();
}

int GainPopLabel::WalletAmount() const {
    return _wallets != nullptr && !_wallets->Wallets.empty() ? _wallets->Player().Amount() : 0;
}

// Everything the inventory counts but money, which lives in the wallet.
int GainPopLabel::CarriedResources() const {
    const InventoryComponent* inventory = _inventory.Get();
    if (inventory == nullptr) {
        return 0;
    }
    int total = 0;
    for (const auto& [type, amount] : inventory->GetResources()) {
        if (type != static_cast<int>(ResourceType::Money)) {
            total += amount;
        }
    }
    return total;
}

void GainPopLabel::LateUpdate() {
    const int money = WalletAmount();
    const int resources = CarriedResources();
    // Money takes precedence when both rise in one frame; the resource rise is then absorbed into
    // the baseline below.
    if (money > _lastMoney) {
        Show(true, money - _lastMoney);
    } else if (resources > _lastResources) {
        Show(false, resources - _lastResources);
    }
    // Losses move the baseline too: 10, then 4, then 6 shows +2.
    _lastMoney = money;
    _lastResources = resources;
    if (_left > 0.0f) {
        _left = std::max(0.0f, _left - platform::Time::DeltaTime());
        Place();
    }
}

void GainPopLabel::Show(bool money, int amount) {
    if (amount <= 0) {
        return;
    }
    // A gain of 5 while "+3" of the same kind shows gives "+8"; the other kind starts from its own
    // amount. This must be read before the timer is reset.
    _shown = IsShowing() && _showingMoney == money ? _shown + amount : amount;
    _showingMoney = money;
    _left = _time;
    if (platform::Text* text = _text.Get()) {
        text->text = "+" + std::to_string(_shown);
        text->color = money ? _moneyColor : _resourceColor;
    }
    Place();
}

// Rises over its time and fades out over its second half.
void GainPopLabel::Place() {
    // With a time of 0.9 and 0.225 left, t is 0.75: the opacity is 0.5 and three quarters of the
    // rise is done.
    const float t = _time > 0.0f ? 1.0f - _left / _time : 1.0f;
    if (platform::CanvasGroup* group = _group.Get()) {
        group->alpha = _left <= 0.0f ? 0.0f : std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f);
    }
    if (platform::Text* text = _text.Get()) {
        if (platform::RectTransform* rect = platform::RectTransform::Of(text->GetObject())) {
            rect->anchoredPosition = _rest + glm::vec2(0.0f, _rise * t);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
