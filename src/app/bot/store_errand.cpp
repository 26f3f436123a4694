/*
 * Chooses one offer of the upgrades store and follows it until it is bought or out of reach.
 * ShopGoal stores the offer's id and the level it should reach, and ShopFinished and ShopButton
 * look the offer up again by that id in the view they are given. No pointer into a view outlives
 * the call.
 */
#include "app/bot/store_errand.h"

#include <algorithm>

#include "app/bot/hiring_errand.h"

namespace app::bot {
namespace {

// The upgrade ids of the player's capacity and interaction speed.
constexpr int kUsefulUpgrades[] = {0, 1};

const Offer* OfferOf(const WorldView& view, int upgradeId) {
    for (const Offer& offer : view.store.offers) {
        if (offer.upgradeId == upgradeId) {
            return &offer;
        }
    }
    return nullptr;
}

}  // namespace

bool Useful(int upgradeId) {
    return std::find(std::begin(kUsefulUpgrades), std::end(kUsefulUpgrades), upgradeId) !=
           std::end(kUsefulUpgrades);
}

const Offer* CheapestAffordable(const WorldView& view) {
    const Offer* best = nullptr;
    for (const Offer& offer : view.store.offers) {
        // A negative price marks an offer that cannot be bought; without this test it would pass
        // as the cheapest one.
        if (!Useful(offer.upgradeId) || offer.price < 0 || offer.price > view.player.money) {
            continue;
        }
        if (best == nullptr || offer.price < best->price) {
            best = &offer;
        }
    }
    return best;
}

Goal ShopGoal(const WorldView& view, const std::vector<glm::vec2>& skipped) {
    const Store& store = view.store;
    const bool passedOver = std::any_of(skipped.begin(), skipped.end(), [&](glm::vec2 place) {
        return glm::distance(place, store.position) < 0.01f;
    });
    // A carrier is considered only when no useful upgrade is affordable, so the player's own
    // upgrades win even at a higher price.
    const Offer* offer = CheapestAffordable(view);
    if (offer == nullptr) {
        offer = CarrierToHire(view);
    }
    if (!store.present || !store.open || passedOver || offer == nullptr) {
        return {};
    }
    Goal goal;
    goal.kind = Goal::Kind::Shop;
    goal.place = store.name;
    goal.position = store.position;
    goal.radius = store.radius;
    goal.resource = offer->upgradeId;
    // An offer at level 2 gives target 3, and the goal is finished once the view shows level 3 or
    // more.
    goal.target = offer->level + 1;
    return goal;
}

bool ShopFinished(const Goal& goal, const WorldView& view) {
    const Offer* offer = OfferOf(view, goal.resource);
    return !view.store.present || !view.store.open || offer == nullptr ||
           offer->level >= goal.target || offer->price < 0 || offer->price > view.player.money;
}

std::optional<glm::vec2> ShopButton(const Goal& goal, const WorldView& view) {
    const Offer* offer = OfferOf(view, goal.resource);
    if (!view.store.screenOpen || offer == nullptr || !offer->shown || !offer->buyable) {
        return std::nullopt;
    }
    return offer->button;
}

}  // namespace app::bot
