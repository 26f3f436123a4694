/*
 * Checks when an errand counts as over, for paying, collecting, stocking, dumping and no errand at
 * all. At builds a goal by hand and With builds the world it is judged in, so Finished is tested
 * without the code that chooses goals. The rows mostly come in pairs that differ in one fact, one
 * side still running and the other ended.
 */
#include "app/bot/goal.h"

#include <gtest/gtest.h>

#include "app/bot/small_world.h"

namespace app::bot {
namespace {

using namespace testing;

Goal At(Goal::Kind kind, const std::string& place, glm::vec2 position, int resource = kMoney,
        int target = 0) {
    Goal goal;
    goal.kind = kind;
    goal.place = place;
    goal.position = position;
    goal.resource = resource;
    goal.target = target;
    // Set whatever the kind of goal; the dump rows need it, since it names what is to be got rid
    // of.
    goal.kinds = {kCrates};
    return goal;
}

WorldView With(Player player, std::vector<Zone> zones, std::vector<Gate> gates = {}) {
    WorldView view;
    view.player = std::move(player);
    view.zones = std::move(zones);
    view.gates = std::move(gates);
    return view;
}

TEST(GoalTest, AnErrandEndsWhenStayingCanAchieveNothingMore) {
    const Gate gate = GateAt("Gate", {0, 8}, kMoney, 30, 10);
    // Each copy changes a single flag of the same gate, so a different answer can only come from
    // that flag.
    Gate opened = gate;
    opened.locked = false;
    Gate unlocking = gate;
    unlocking.unlocking = true;
    const Zone desk = Desk("Desk", {4, -2}, 12);
    Zone locked = desk;
    locked.open = false;
    const Goal pay = At(Goal::Kind::Pay, "Gate", {0, 8});
    // The target is reached at exactly 30: 29 in the wallet keeps the errand going and 30 ends it.
    const Goal collect = At(Goal::Kind::Collect, "Desk", {4, -2}, kMoney, 30);
    const Goal stock = At(Goal::Kind::Stock, "Counter", {5, 5});
    const Goal dump = At(Goal::Kind::Dump, "Bin", {0, -6});
    struct Case {
        const char* name;
        Goal goal;
        WorldView view;
        bool finished;
    };
    // The player holds 3 crates in the second row, yet paying is over because this gate takes
    // money. With 3 crates of a target of 12 and no room left, collecting ends early, since
    // waiting could add nothing. A place missing from the world, like the gate that is gone, ends
    // its errand too.
    const Case cases[] = {
        {"paying with money left", pay, With(PlayerWith(5, 0), {}, {gate}), false},
        {"paying with nothing left", pay, With(PlayerWith(0, 3), {}, {gate}), true},
        {"the gate opened", pay, With(PlayerWith(5, 0), {}, {opened}), true},
        {"the gate is unlocking", pay, With(PlayerWith(5, 0), {}, {unlocking}), true},
        {"the gate is gone", pay, With(PlayerWith(5, 0), {}), true},
        {"collecting short of the target", collect, With(PlayerWith(29, 0), {desk}), false},
        {"the target is held", collect, With(PlayerWith(30, 0), {desk}), true},
        {"no room for more", At(Goal::Kind::Collect, "Desk", {4, -2}, kCrates, 12),
         With(PlayerWith(0, 3, 0), {desk}), true},
        {"the place closed", collect, With(PlayerWith(0, 0), {locked}), true},
        {"crates to put and room for them", stock, With(PlayerWith(0, 2), {Counter({5, 5}, 1)}),
         false},
        {"the storage is full", stock, With(PlayerWith(0, 2), {Counter({5, 5}, 0)}), true},
        {"nothing left to put", stock, With(PlayerWith(0, 0), {Counter({5, 5}, 4)}), true},
        {"crates left to dump", dump, With(PlayerWith(0, 1), {Bin({0, -6})}), false},
        {"all dumped", dump, With(PlayerWith(0, 0), {Bin({0, -6})}), true},
        {"no errand", Goal{}, With(PlayerWith(0, 0), {}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Finished(c.goal, c.view), c.finished);
    }
}

}  // namespace
}  // namespace app::bot
