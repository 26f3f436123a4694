// Serving at a market's register: when the bot goes there, and when it may leave.
#include "app/bot/serve_goal.h"

#include <gtest/gtest.h>

#include "app/bot/goal_chooser.h"
#include "app/bot/small_world.h"

namespace app::bot {
namespace {

using namespace testing;

// Leaves `open` at its default; the closed-register case clears it afterwards.
Register RegisterAt(const std::string& name, glm::vec2 cashierPlace, int waiting) {
    Register cashRegister;
    cashRegister.name = name;
    cashRegister.cashierPlace = cashierPlace;
    cashRegister.waiting = waiting;
    return cashRegister;
}

WorldView Market(Player player, std::vector<Register> registers) {
    WorldView view;
    view.screen = Screen::Gameplay;
    view.player = std::move(player);
    // The counter has room for 6 crates and the desk holds 12 money, so stocking and collecting
    // stay possible and a Serve goal has to win over them.
    view.zones = {Counter({-3, -8}, 6), Desk("Desk", {4, -2}, 12)};
    view.registers = std::move(registers);
    return view;
}

TEST(ServeGoalTest, ShoppersWaitingToPayComeBeforeStockingAndCollecting) {
    struct Case {
        const char* name;
        WorldView view;
        Goal::Kind kind;
        std::string place;
    };
    // From the origin, Idle is about 2.2 away, Near about 9.4 and Far 20. Idle has no shoppers, so
    // Near wins although it isn't the closest register.
    const Case cases[] = {
        {"a shopper waits: serve at the nearest register with one",
         Market(PlayerWith(0, 4), {RegisterAt("Far", {20, 0}, 1), RegisterAt("Near", {5, -8}, 2),
                                   RegisterAt("Idle", {1, -2}, 0)}),
         Goal::Kind::Serve, "Near"},
        {"nobody waits: the crates go onto the shelf",
         Market(PlayerWith(0, 4), {RegisterAt("Near", {5, -8}, 0)}), Goal::Kind::Stock, ""},
        {"a closed register is passed over",
         Market(PlayerWith(0, 4), {[] {
                    Register closed = RegisterAt("Closed", {5, -8}, 3);
                    closed.open = false;
                    return closed;
                }()}),
         Goal::Kind::Stock, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Goal goal = ChooseGoal(c.view);
        EXPECT_EQ(goal.kind, c.kind);
        // The place is compared for Serve rows alone; the Stock rows leave it blank. A fresh Serve
        // goal must also be unfinished, or the bot would drop it at once.
        if (c.kind == Goal::Kind::Serve) {
            EXPECT_EQ(goal.place, c.place);
            EXPECT_FALSE(Finished(goal, c.view));
        }
    }
}

TEST(ServeGoalTest, ServingEndsWhenNobodyIsLeftWaiting) {
    WorldView view = Market(PlayerWith(0, 0), {RegisterAt("Register", {5, -8}, 1)});
    const Goal goal = ServeGoal(view);
    ASSERT_EQ(goal.kind, Goal::Kind::Serve);
    // The second argument lists positions to avoid. The goal's own position stands for its
    // register, and with no other register the result is None.
    EXPECT_EQ(ServeGoal(view, {goal.position}).kind, Goal::Kind::None)
        << "a register given up on lately is passed over";
    // The goal stays as it was chosen while the view changes, so Finished has to look at the
    // register's current state.
    view.registers[0].waiting = 0;
    EXPECT_TRUE(Finished(goal, view));
    // A goal whose register can't be found counts as finished, which keeps the bot from waiting at
    // a place that no longer exists.
    view.registers.clear();
    EXPECT_TRUE(Finished(goal, view)) << "the register has gone";
}

}  // namespace
}  // namespace app::bot
