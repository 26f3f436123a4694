/*
 * Checks when the bot goes to the store to hire carriers and upgrade them, and when that errand is
 * over. InCamp builds a camp with a gate, a desk and a store with the given offers. The table goes
 * through ChooseGoal, so it also tests the store against the other errands, while the last test
 * calls ShopGoal directly and follows its goal with ShopFinished.
 */
#include "app/bot/hiring_errand.h"

#include <gtest/gtest.h>

#include "app/bot/goal_chooser.h"
#include "app/bot/small_world.h"
#include "app/bot/store_errand.h"

namespace app::bot {
namespace {

using namespace testing;

// The level is the one already owned, and a price of -1 marks an upgrade with nothing further to
// buy.
Offer OfferOf(int upgradeId, int level, int price) {
    Offer offer;
    offer.upgradeId = upgradeId;
    offer.level = level;
    offer.price = price;
    return offer;
}

WorldView InCamp(int money, std::vector<Offer> offers, bool storeOpen = true) {
    WorldView view;
    view.screen = Screen::Gameplay;
    view.player = PlayerWith(money, 0);
    view.zones = {Desk("Desk", {4, -2}, 12)};
    // This gate takes instalments of 10, which every wallet in the table covers, so a row where
    // the store has nothing suitable ends in Pay.
    view.gates = {GateAt("Orchard", {0, 8}, kMoney, 30, 10)};
    view.store.present = true;
    view.store.name = "Upgrades Store";
    view.store.position = {-3, 4};
    view.store.open = storeOpen;
    view.store.offers = std::move(offers);
    return view;
}

TEST(HiringErrandTest, ACarrierThenItsUpgradesAreBoughtWhenAffordableOnceNothingForThePlayerIs) {
    struct Case {
        const char* name;
        WorldView view;
        Goal::Kind kind;
        int upgrade = -1;
        int target = -1;
    };
    // With 120 in the wallet the player's upgrades at 140 and 150 are out of reach, so the carrier
    // at 100 is bought; where the player's own costs 40, it goes first. Of carrier upgrades at 60,
    // 50 and 90 the cheapest, id 4, is taken. The same kind of upgrade at 60 is left alone with 70
    // in the wallet while the carrier's level is 0, since there is nobody to use it.
    const Case cases[] = {
        {"the player's upgrades cost more than the wallet holds",
         InCamp(120, {OfferOf(0, 1, 140), OfferOf(1, 1, 150), OfferOf(2, 0, 100)}),
         Goal::Kind::Shop, kHireCarrierUpgrade, 1},
        {"a second carrier", InCamp(300, {OfferOf(0, 3, -1), OfferOf(2, 1, 250)}), Goal::Kind::Shop,
         kHireCarrierUpgrade, 2},
        {"the player's own upgrade comes first",
         InCamp(120, {OfferOf(0, 0, 40), OfferOf(2, 0, 100)}), Goal::Kind::Shop, 0, 1},
        {"not affordable yet", InCamp(90, {OfferOf(2, 0, 100)}), Goal::Kind::Pay},
        {"every carrier hired", InCamp(999, {OfferOf(2, 2, -1)}), Goal::Kind::Pay},
        {"every carrier hired: the cheapest carrier upgrade",
         InCamp(100, {OfferOf(2, 2, -1), OfferOf(3, 0, 60), OfferOf(4, 1, 50), OfferOf(5, 0, 90)}),
         Goal::Kind::Shop, 4, 2},
        {"the next carrier out of reach: a carrier upgrade meanwhile",
         InCamp(70, {OfferOf(2, 1, 250), OfferOf(3, 0, 60)}), Goal::Kind::Shop, 3, 1},
        {"no carrier yet: its upgrades are not bought",
         InCamp(70, {OfferOf(2, 0, 100), OfferOf(3, 0, 60)}), Goal::Kind::Pay},
        {"a store hidden behind a gate", InCamp(120, {OfferOf(2, 0, 100)}, false), Goal::Kind::Pay},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Goal goal = ChooseGoal(test.view, {});
        EXPECT_EQ(goal.kind, test.kind) << KindName(goal.kind);
        if (test.kind == Goal::Kind::Shop) {
            // A shop goal reuses the common fields: resource holds the upgrade's id and target the
            // level it will have afterwards, so level 1 gives a target of 2.
            EXPECT_EQ(goal.resource, test.upgrade);
            EXPECT_EQ(goal.target, test.target);
        }
    }
}

TEST(HiringErrandTest, TheHireEndsOnceTheCarrierIsBought) {
    WorldView view = InCamp(120, {OfferOf(2, 0, 100)});
    const Goal goal = ShopGoal(view, {});
    ASSERT_EQ(goal.kind, Goal::Kind::Shop);
    EXPECT_FALSE(ShopFinished(goal, view));
    WorldView hired = view;
    // Level 1 reaches the goal's target, and the wallet shows the price paid: 120 - 100 = 20.
    hired.store.offers[0] = OfferOf(2, 1, 250);
    hired.player.money = 20;
    EXPECT_TRUE(ShopFinished(goal, hired));
}

}  // namespace
}  // namespace app::bot
