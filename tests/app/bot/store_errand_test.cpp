/*
 * Checks the bot's trips to the upgrade store: when one is chosen, which button is tapped and when
 * the trip is over. InCamp builds a world where paying a gate is the other thing to do, so a
 * refused purchase shows up as a Pay goal. The second test keeps one Shop goal and changes the
 * view around it, as the store screen would while the bot stands there.
 */
#include "app/bot/store_errand.h"

#include <gtest/gtest.h>

#include "app/bot/goal_chooser.h"
#include "app/bot/small_world.h"

namespace app::bot {
namespace {

using namespace testing;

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
    // Asks for 30 in instalments of 10, which the wallets of 20 and more in the table can start
    // paying.
    view.gates = {GateAt("Orchard", {0, 8}, kMoney, 30, 10)};
    view.store.present = true;
    view.store.name = "Upgrades Store";
    view.store.position = {-3, 4};
    view.store.open = storeOpen;
    view.store.offers = std::move(offers);
    return view;
}

TEST(StoreErrandTest, TheCheapestUsefulUpgradeTheWalletCoversComesBeforeEverythingElse) {
    // Offer 4 is the cheapest at 5 but serves a carrier. Offer 3 has price -1, meaning nothing
    // left to sell, and must not pass for the lowest price.
    const std::vector<Offer> offers = {OfferOf(0, 0, 40), OfferOf(1, 0, 30), OfferOf(4, 0, 5),
                                       OfferOf(3, 2, -1)};
    struct Case {
        const char* name;
        WorldView view;
        Goal::Kind kind;
        int upgrade = -1;
    };
    // A wallet of 45 covers offers 0 and 1, and 30 beats 40. With 35 offer 1 alone fits, and with
    // 20 just the carrier's is affordable, so the gate comes next.
    const Case cases[] = {
        {"the cheaper of the player's upgrades", InCamp(45, offers), Goal::Kind::Shop, 1},
        {"one the wallet covers", InCamp(35, offers), Goal::Kind::Shop, 1},
        {"a carrier's upgrade is no use to the player", InCamp(20, offers), Goal::Kind::Pay},
        {"a store hidden behind a gate", InCamp(45, offers, false), Goal::Kind::Pay},
        {"at the top nothing is sold", InCamp(99, {OfferOf(0, 3, -1)}), Goal::Kind::Pay},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Goal goal = ChooseGoal(test.view, {});
        EXPECT_EQ(goal.kind, test.kind) << KindName(goal.kind);
        if (test.kind == Goal::Kind::Shop) {
            EXPECT_EQ(goal.place, "Upgrades Store");
            EXPECT_EQ(goal.resource, test.upgrade);
            // One above level 0, the level at which the chosen offers stand.
            EXPECT_EQ(goal.target, 1);
        }
    }
}

TEST(StoreErrandTest, TheBotTapsOnlyAShownEnabledButtonAndStopsOnceBoughtOrUnaffordable) {
    WorldView view = InCamp(45, {OfferOf(0, 0, 40)});
    const Goal goal = ShopGoal(view, {});
    ASSERT_EQ(goal.kind, Goal::Kind::Shop);
    EXPECT_FALSE(ShopButton(goal, view).has_value()) << "the screen is not open yet";
    view.store.screenOpen = true;
    // Shown but not yet buyable, so the button must still be withheld.
    view.store.offers[0].shown = true;
    EXPECT_FALSE(ShopButton(goal, view).has_value()) << "a disabled button";
    view.store.offers[0].buyable = true;
    view.store.offers[0].button = {430, 750};
    ASSERT_TRUE(ShopButton(goal, view).has_value());
    EXPECT_EQ(*ShopButton(goal, view), glm::vec2(430, 750));
    EXPECT_FALSE(ShopFinished(goal, view));

    WorldView bought = view;
    // The state after paying 40 out of 45: level 1 reached, a new price of 90 and 5 left.
    bought.store.offers[0] = OfferOf(0, 1, 90);
    bought.player.money = 5;
    EXPECT_TRUE(ShopFinished(goal, bought));
    WorldView spent = view;
    // The level is still 0, but 10 no longer covers the price of 40, so waiting at the store would
    // lead nowhere.
    spent.player.money = 10;
    EXPECT_TRUE(ShopFinished(goal, spent)) << "the money went elsewhere";
    EXPECT_TRUE(ShopFinished(goal, WorldView{})) << "no store";
}

}  // namespace
}  // namespace app::bot
