/*
 * Checks which errand the bot picks from a whole world: paying a gate, fetching a resource,
 * stocking, dumping, going to a chest, or nothing. A table runs worlds through ChooseGoal and
 * compares the kind, the place and, where they matter, the resource and target. The rows also fix
 * the order of priorities, so a change to one rule can show up in rows about another. Two further
 * tests cover places passed over and the kinds a dump names.
 */
#include "app/bot/goal_chooser.h"

#include <gtest/gtest.h>

#include "app/bot/small_world.h"

namespace app::bot {
namespace {

using namespace testing;

struct ChoiceCase {
    const char* name;
    WorldView view;
    Goal::Kind kind;
    std::string place;
    int resource = kMoney;
    // For a collect goal the target is the total to hold, not the amount missing: with 5 in the
    // wallet and a price of 30 it is 30, not 25.
    int target = -1;  // -1: not looked at
};

WorldView World(Player player, std::vector<Zone> zones, std::vector<Gate> gates) {
    WorldView view;
    view.screen = Screen::Gameplay;
    view.player = std::move(player);
    view.zones = std::move(zones);
    view.gates = std::move(gates);
    return view;
}

// Takes its zone by value, so closing one for a single row leaves the shared constants as they
// are.
Zone Closed(Zone zone) {
    zone.open = false;
    return zone;
}

Gate Unlocking(Gate gate) {
    gate.unlocking = true;
    return gate;
}

// The chest pointer shows a chest out there.
WorldView WithChest(WorldView view) {
    view.chest = {true, "Chest 1", {-16, -2}};
    return view;
}

// The last two numbers are what is left to pay and the size of an instalment: Orchard wants 30 in
// tens, Warehouse 12 crates in threes, Market 120 in twenties.
const Gate kOrchard = GateAt("Orchard", {0, 8}, kMoney, 30, 10);
const Gate kWarehouse = GateAt("Warehouse", {8, 3}, kCrates, 12, 3);
const Gate kMarket = GateAt("Market", {6, 14}, kMoney, 120, 20);
// The last number is how much the place holds: 12 of money here and 12 crates on the shelf.
const Zone kDesk = Desk("Desk", {4, -2}, 12);
const Zone kShelf = Shelf("Shelf", {-4, -2}, 12);

TEST(GoalChooserTest, TheNextErrandFollowsTheEconomy) {
    // With 25 money and 5 crates both Orchard (10) and Warehouse (3) can be paid, and Warehouse
    // wins with 12 left against 30. With 4 money the instalment of 10 is out of reach, but a gate
    // with only 4 left is still paid. When fetching 30, a desk with 35 at distance 3 beats one
    // with 40 at 20; if they hold 2 and 20, neither is enough and the fuller one wins despite the
    // distance.
    const ChoiceCase cases[] = {
        {"an instalment in the wallet pays the gate", World(PlayerWith(25, 0), {kDesk}, {kOrchard}),
         Goal::Kind::Pay, "Orchard"},
        {"of the gates that can be paid, the one with least left to pay",
         World(PlayerWith(25, 5), {kDesk, kShelf}, {kOrchard, kWarehouse}), Goal::Kind::Pay,
         "Warehouse", kCrates},
        {"less than an instalment, but enough for what is left, pays",
         World(PlayerWith(4, 0), {kDesk}, {GateAt("Orchard", {0, 8}, kMoney, 4, 10)}),
         Goal::Kind::Pay, "Orchard"},
        {"short of an instalment: collect the cheapest gate's price",
         World(PlayerWith(5, 0), {kDesk, kShelf}, {kOrchard, kMarket}), Goal::Kind::Collect, "Desk",
         kMoney, 30},
        {"a gate paid in crates that costs least sends the bot to the shelf",
         World(PlayerWith(5, 0), {kDesk, kShelf}, {kWarehouse, kMarket}), Goal::Kind::Collect,
         "Shelf", kCrates, 12},
        {"the nearest place holding the whole need",
         World(PlayerWith(0, 0), {Desk("Far", {20, 0}, 40), Desk("Near", {3, 0}, 35)}, {kOrchard}),
         Goal::Kind::Collect, "Near"},
        {"no place holds the need: the one holding most",
         World(PlayerWith(0, 0), {Desk("Near", {3, 0}, 2), Desk("Far", {20, 0}, 20)}, {kOrchard}),
         Goal::Kind::Collect, "Far"},
        {"every place empty: wait at one being refilled",
         World(PlayerWith(0, 0), {Desk("Dry", {2, 0}, 0, false), Desk("Fed", {9, 0}, 0)},
               {kOrchard}),
         Goal::Kind::Collect, "Fed"},
        {"locked places are passed over",
         World(PlayerWith(0, 0), {Closed(Desk("Locked", {1, 0}, 50)), Desk("Open", {9, 0}, 5)},
               {kOrchard}),
         Goal::Kind::Collect, "Open"},
        {"a gate whose unlock runs is paid already",
         World(PlayerWith(50, 0), {kDesk}, {Unlocking(kOrchard), kMarket}), Goal::Kind::Pay,
         "Market"},
        {"a full stack of crates pays the crate gate before more money is fetched",
         World(PlayerWith(0, 10, 0), {kDesk, kShelf}, {kOrchard, kWarehouse}), Goal::Kind::Pay,
         "Warehouse", kCrates},
        {"crates no gate wants go to the bin",
         World(PlayerWith(0, 4), {kDesk, kShelf, Bin({0, -6})}, {kOrchard}), Goal::Kind::Dump,
         "Bin"},
        {"carried crates stock a storage for clients with room",
         World(PlayerWith(0, 4), {Counter({5, 5}, 6), Bin({0, -6})}, {}), Goal::Kind::Stock,
         "Counter"},
        {"an empty stack fetches crates for the storage for clients",
         World(PlayerWith(0, 0), {Counter({5, 5}, 6), kShelf}, {}), Goal::Kind::Collect, "Shelf",
         kCrates, 6},
        {"nothing left to collect for: pay what can be paid",
         World(PlayerWith(0, 2), {}, {kWarehouse}), Goal::Kind::Pay, "Warehouse", kCrates},
        {"every gate paid: money is collected all the same", World(PlayerWith(0, 0), {kDesk}, {}),
         Goal::Kind::Collect, "Desk"},
        {"a gate that can be paid comes before the pointed chest",
         WithChest(World(PlayerWith(25, 0), {kDesk}, {kOrchard})), Goal::Kind::Pay, "Orchard"},
        {"short of an instalment: the pointed chest before collecting",
         WithChest(World(PlayerWith(5, 0), {kDesk}, {kOrchard})), Goal::Kind::Chest, "Chest 1"},
        {"nothing to do at all", World(PlayerWith(0, 0), {}, {}), Goal::Kind::None, ""},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Goal goal = ChooseGoal(c.view);
        // The names are compared so that a failure prints words; the std::string makes the
        // comparison go by content even if KindName gives a plain char pointer.
        EXPECT_EQ(KindName(goal.kind), std::string(KindName(c.kind)));
        EXPECT_EQ(goal.place, c.place);
        // For the other kinds the row's resource is just the kMoney default, so comparing it would
        // say nothing.
        if (c.kind == Goal::Kind::Pay || c.kind == Goal::Kind::Collect) {
            EXPECT_EQ(goal.resource, c.resource);
        }
        // Most rows leave the target at -1; only those where the amount is the point give one.
        if (c.target >= 0) {
            EXPECT_EQ(goal.target, c.target);
        }
    }
}

TEST(GoalChooserTest, PlacesGivenUpOnLatelyArePassedOver) {
    const WorldView view =
        World(PlayerWith(0, 0), {Desk("Near", {3, 0}, 40), Desk("Far", {20, 0}, 40)}, {kOrchard});
    // Both desks hold 40, enough for the gate's 30, so the nearer would win if its position were
    // not on the list.
    EXPECT_EQ(ChooseGoal(view, {{3, 0}}).place, "Far");
    // The wallet's 25 covers Orchard's instalment of 10, so only the passed-over position keeps
    // this from being a payment.
    EXPECT_EQ(ChooseGoal(World(PlayerWith(25, 0), {kDesk}, {kOrchard}), {kOrchard.position}).kind,
              Goal::Kind::Collect)
        << "a gate that took nothing rests while money is collected";
}

TEST(GoalChooserTest, ADumpLeavesOnlyTheKindsNothingWants) {
    // Orchard takes money and there is no storage for clients, so nothing in this world has a use
    // for the 4 crates.
    const Goal goal = ChooseGoal(World(PlayerWith(0, 4), {kDesk, Bin({0, -6})}, {kOrchard}));
    ASSERT_EQ(goal.kind, Goal::Kind::Dump);
    EXPECT_EQ(goal.kinds, std::vector<int>{kCrates});
    // Only the gate differs from the world above: Warehouse takes crates, and the 4 carried cover
    // its instalment of 3, so the bin is not used.
    EXPECT_EQ(ChooseGoal(World(PlayerWith(0, 4), {kDesk, Bin({0, -6})}, {kWarehouse})).kind,
              Goal::Kind::Pay)
        << "crates a gate still wants are kept for it";
}

}  // namespace
}  // namespace app::bot
