/*
 * Checks which fight the bot walks to, when that errand ends, which lost fights it leaves alone
 * and which triggers it walks round. Fit builds a world where a fight should be chosen, and each
 * case then changes what could prevent it. ChooseFight gives an optional goal, which FightFinished
 * and FightsToAvoid take along with the world. FightMemory is different in that it keeps state: it
 * must observe the fight running before it observes the failed round.
 */
#include "app/bot/fight_goal.h"

#include <gtest/gtest.h>

#include "app/bot/small_world.h"

namespace app::bot {
namespace {

using testing::GateAt;

// The trigger radius is 3 for every fight made here, which the check on the avoided circle's
// radius relies on.
Fight FightAt(const std::string& uid, glm::vec2 position, bool running = false) {
    return {uid, position, 3.0f, running};
}

// A fit side on a level whose first gate is open, the player at the camp.
WorldView Fit(std::vector<Fight> fights) {
    WorldView view;
    view.screen = Screen::Gameplay;
    view.player.present = true;
    // The open gate has to stay first in the list: the case with no open gate locks gates[0], and
    // the Market gate is locked already.
    Gate open = GateAt("Orchard", {0, 8}, kMoney, 0, 10);
    open.locked = false;
    view.gates = {open, GateAt("Market", {6, 14}, kMoney, 120, 20)};
    view.combat.fights = std::move(fights);
    view.combat.allies = 2;
    return view;
}

struct FightCase {
    const char* name;
    WorldView view;
    std::vector<glm::vec2> skipped;
    const char* expected;  // the fight's uid, or null for none
};

// Takes the world by value, so a change stays within one case. A plain function pointer accepts
// only lambdas that capture nothing.
WorldView With(WorldView view, void (*change)(WorldView&)) {
    change(view);
    return view;
}

// Health and fallen allies come back only through a won wave (or a respawn): the bot waits for a
// whole side while the player's health is coming back, and otherwise fights as it is, since
// waiting would keep it out of every fight for good.
TEST(FightGoalTest, TheBotTakesOnTheNearestFightOnceWaitingCannotMakeItsSideFitter) {
    // From the origin, south is about 12.6 away (4 and 12) and west about 18.0 (17 and 6), so
    // south wins until its position is passed over.
    const std::vector<Fight> two = {FightAt("west", {-17, -6}), FightAt("south", {4, -12})};
    const FightCase cases[] = {
        {"fit: the nearest fight", Fit(two), {}, "south"},
        {"one passed over: the other", Fit(two), {{4, -12}}, "west"},
        {"hurt, health coming back",
         With(Fit(two),
              [](WorldView& v) {
                  v.combat.playerHealth = 0.6f;
                  v.combat.playerRecovering = true;
              }),
         {},
         nullptr},
        {"an ally down, health coming back",
         With(Fit(two),
              [](WorldView& v) {
                  v.combat.playerHealth = 0.9f;
                  v.combat.alliesDown = 1;
                  v.combat.playerRecovering = true;
              }),
         {},
         nullptr},
        {"hurt in the dark, nothing restores it",
         With(Fit(two), [](WorldView& v) { v.combat.playerHealth = 0.6f; }),
         {},
         "south"},
        {"an ally down, nothing stands it up",
         With(Fit(two), [](WorldView& v) { v.combat.alliesDown = 1; }),
         {},
         "south"},
        {"held by a fight already",
         With(Fit(two), [](WorldView& v) { v.combat.held = true; }),
         {},
         nullptr},
        {"no gate open yet",
         With(Fit(two), [](WorldView& v) { v.gates[0].locked = true; }),
         {},
         nullptr},
        {"every fight won", Fit({}), {}, nullptr},
    };
    for (const FightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Goal> goal = ChooseFight(c.view, c.skipped);
        // Null stands for no errand, and leaving the loop body here keeps the checks below from
        // reading an empty optional.
        if (c.expected == nullptr) {
            EXPECT_FALSE(goal.has_value());
            continue;
        }
        ASSERT_TRUE(goal.has_value());
        EXPECT_EQ(goal->kind, Goal::Kind::Fight);
        // A fight goal carries the fight's uid as its place, which tells two fights apart.
        EXPECT_EQ(goal->place, c.expected);
    }
}

TEST(FightGoalTest, TheErrandEndsOnceTheFightStartsOrTheSideIsHealingBeforeIt) {
    WorldView view = Fit({FightAt("west", {-17, -6})});
    // Dereferenced without a check, so this depends on Fit giving a world in which the single
    // fight is chosen.
    const Goal goal = *ChooseFight(view);
    EXPECT_FALSE(FightFinished(goal, view));
    view.combat.fights[0].running = true;
    EXPECT_TRUE(FightFinished(goal, view)) << "started: standing takes over";
    // Put back to not running, so that the next answer depends on the fallen ally alone.
    view.combat.fights[0].running = false;
    view.combat.alliesDown = 1;
    EXPECT_FALSE(FightFinished(goal, view)) << "an ally fell on the way: only a win stands it up";
    // The ally is still down here; what changes the answer from false to true is the hurt player
    // whose health is coming back.
    view.combat.playerHealth = 0.7f;
    view.combat.playerRecovering = true;
    EXPECT_TRUE(FightFinished(goal, view)) << "the side is healing: the fight can wait";
    view.combat.alliesDown = 0;
    view.combat.fights.clear();
    EXPECT_TRUE(FightFinished(goal, view)) << "won";
}

TEST(FightGoalTest, AFightLostWhenTheRoundFailedIsPassedOverForAWhile) {
    FightMemory memory;
    WorldView view = Fit({FightAt("west", {-17, -6}, true)});
    view.time = 50.0;
    // The first observation records the fight as running, which is what ties the failed round at
    // 60 s to this fight.
    memory.Observe(view);
    EXPECT_TRUE(memory.Lost(50.0).empty()) << "still being fought";
    view.screen = Screen::RoundFailed;
    view.time = 60.0;
    memory.Observe(view);
    ASSERT_EQ(memory.Lost(61.0).size(), 1u);
    // Lost gives positions, the same form in which ChooseFight takes the places to pass over.
    EXPECT_EQ(memory.Lost(61.0)[0], glm::vec2(-17, -6));
    // The failure was seen at 60 s, so the fight is still listed at 61 s and gone by 241 s, 181
    // seconds after the loss.
    EXPECT_TRUE(memory.Lost(60.0 + 181.0).empty()) << "tried again three minutes later";
}

TEST(FightGoalTest, TheTriggersOfOtherFightsAreWalkedRound) {
    const WorldView view = Fit({FightAt("west", {-17, -6}), FightAt("south", {4, -12})});
    const Goal goal = *ChooseFight(view);
    // The goal is the nearer south fight, so only west is left to avoid; the bot has to enter the
    // trigger of the fight it is going to.
    const std::vector<Circle> avoid = FightsToAvoid(view, goal);
    ASSERT_EQ(avoid.size(), 1u);
    EXPECT_EQ(avoid[0].centre, glm::vec2(-17, -6));
    // Wider than the trigger itself, so a path along the circle's edge stays outside the trigger.
    EXPECT_GT(avoid[0].radius, 3.0f);
    EXPECT_EQ(FightsToAvoid(view, Goal{}).size(), 2u) << "on other errands, all of them";
}

}  // namespace
}  // namespace app::bot
