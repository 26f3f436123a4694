#include "app/bot/hiring_errand.h"

namespace app::bot {

const Offer* CarrierToHire(const WorldView& view) {
    for (const Offer& offer : view.store.offers) {
        if (offer.upgradeId == kHireCarrierUpgrade && offer.price >= 0 &&
            offer.price <= view.player.money) {
            return &offer;
        }
    }
    return nullptr;
}

}  // namespace app::bot
