/*
 * Goes through the store's offers at most twice: first for the carrier-count offer, then, when
 * that one is listed but not affordable and its level is above zero, for the cheapest carrier
 * upgrade within the wallet. The result points into the view's own offers, so it must not outlive
 * them.
 */
#include "app/bot/hiring_errand.h"

#include <algorithm>
#include <iterator>

namespace app::bot {
namespace {

// A price below zero fails whatever the wallet holds; a price equal to the money passes.
bool Affordable(const Offer& offer, const WorldView& view) {
    return offer.price >= 0 && offer.price <= view.player.money;
}

bool CarrierUpgrade(int upgradeId) {
    return std::find(std::begin(kCarrierUpgrades), std::end(kCarrierUpgrades), upgradeId) !=
           std::end(kCarrierUpgrades);
}

}  // namespace

const Offer* CarrierToHire(const WorldView& view) {
    const Offer* hire = nullptr;
    for (const Offer& offer : view.store.offers) {
        if (offer.upgradeId == kHireCarrierUpgrade) {
            hire = &offer;
        }
    }
    if (hire == nullptr) {
        return nullptr;
    }
    if (Affordable(*hire, view)) {
        return hire;
    }
    if (hire->level == 0) {
        return nullptr;  // the carriers' upgrades wait for the first carrier
    }
    const Offer* best = nullptr;
    for (const Offer& offer : view.store.offers) {
        // The strict comparison keeps the earlier offer when two cost the same.
        if (CarrierUpgrade(offer.upgradeId) && Affordable(offer, view) &&
            (best == nullptr || offer.price < best->price)) {
            best = &offer;
        }
    }
    return best;
}

}  // namespace app::bot
