/*
 * Checks how the tutorial's arrows on the ground become an errand for the bot. Camp builds one
 * world with a place of each sort, and the cases alter copies of it, so a row differs from the
 * base in a few fields. GoalAtArrows gets the view, the arrow positions and, optionally, places to
 * avoid; it matches arrows to places and answers with a goal or nothing. A payable gate goes
 * first, then the nearest errand that can be done.
 */
#include "app/bot/tutorial_guide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::bot {
namespace {

// The first level's start in small: the player at the origin with 10 money and room for 4
// crates, a supply shelf, a cash desk with money, a gate for money, a market shelf with room,
// a fight and a captive.
WorldView Camp() {
    WorldView view;
    view.screen = Screen::Gameplay;
    view.player.present = true;
    // Exactly one instalment of the Orchard Gate, so paying is possible in the base world.
    view.player.money = 10;
    view.player.room = {{kMoney, 100}, {1, 4}};
    // The last three initialisers are what a zone holds, what it has room for and the kinds it
    // deals in; crates are kind 1 here.
    Zone shelf{"Supply Shelf", {-4, 0}, 1.2f, ZoneUse::Take, true, {{1, 6}}, {}, {1}};
    Zone desk{"Cash Desk", {4, 0}, 1.2f, ZoneUse::Take, true, {{kMoney, 5}}, {}, {kMoney}};
    Zone market{"Shelf A", {0, -9}, 1.0f, ZoneUse::Put, true, {}, {{1, 8}}, {1}};
    view.zones = {shelf, desk, market};
    Gate gate{"Orchard Gate", {0, 7}, 1.5f, kMoney, 30, 10, true, false};
    view.gates = {gate};
    view.combat.fights = {{"west", {-17, -6}, 3.0f, false}};
    CivilianSpot captive;
    captive.position = {-21, -7};
    view.civilians = {captive};
    return view;
}

TEST(TutorialGuide, TheBotTakesTheNearestErrandTheShownArrowsPointAtThatItCanDo) {
    struct Case {
        const char* name;
        WorldView view;
        std::vector<glm::vec2> arrows;
        Goal::Kind kind;
        std::string place;
    };
    WorldView broke = Camp();
    broke.player.money = 0;
    WorldView full = Camp();
    full.player.room[1] = 0;
    WorldView carrying = Camp();
    carrying.player.carried = {{1, 3}};
    carrying.player.money = 0;
    WorldView hurt = Camp();
    hurt.combat.playerHealth = 0.4f;
    hurt.combat.playerRecovering = true;
    // The fight is removed as well, since the arrow at (-20, -6) is just 3 away from it and could
    // otherwise be answered with Fight.
    WorldView rescued = Camp();
    rescued.civilians[0].state = CivilianSpot::State::Leaving;
    rescued.combat.fights.clear();
    // With the gate open and nobody to fight or free, the desk, the shelf and the gate are what
    // the arrows can point at.
    WorldView paid = Camp();
    paid.gates[0].locked = false;
    paid.combat.fights.clear();
    paid.civilians.clear();
    // The carrying player has no money, so the gate is out and the desk at 4 beats the shelf at 9.
    // With 10 money the gate at 7 beats the same desk. The arrow at (-20, -6) lies about 1.4 from
    // the captive and 3 from the fight, so Rescue wins.
    const Case cases[] = {
        {"no arrow", Camp(), {}, Goal::Kind::None, ""},
        {"the supply shelf", Camp(), {{-4, 0}}, Goal::Kind::Collect, "Supply Shelf"},
        {"no room for crates", full, {{-4, 0}}, Goal::Kind::None, ""},
        {"the gate with money to pay", Camp(), {{0, 7}}, Goal::Kind::Pay, "Orchard Gate"},
        {"the gate without money", broke, {{0, 7}}, Goal::Kind::None, ""},
        {"an opened gate", paid, {{0, 7}}, Goal::Kind::None, ""},
        {"nothing to stock", broke, {{0, -9}, {0, 7}}, Goal::Kind::None, ""},
        {"crates to stock", carrying, {{0, -9}, {0, 7}}, Goal::Kind::Stock, "Shelf A"},
        {"the nearest of several",
         carrying,
         {{0, -9}, {4, 0}, {0, 7}},
         Goal::Kind::Collect,
         "Cash Desk"},
        {"a gate it can pay before nearer errands",
         Camp(),
         {{0, 7}, {4, 0}},
         Goal::Kind::Pay,
         "Orchard Gate"},
        {"the one that can be done", broke, {{0, 7}, {4, 0}}, Goal::Kind::Collect, "Cash Desk"},
        {"a fight", Camp(), {{-17, -6}}, Goal::Kind::Fight, "west"},
        {"a fight while health comes back", hurt, {{-17, -6}}, Goal::Kind::None, ""},
        {"beside a captive, nearer than the fight",
         Camp(),
         {{-20, -6}},
         Goal::Kind::Rescue,
         "civilian"},
        {"a rescued one", rescued, {{-20, -6}}, Goal::Kind::None, ""},
        {"an arrow over nothing", Camp(), {{10, 10}}, Goal::Kind::None, ""},
        {"the desk while a gate is still to pay",
         broke,
         {{4, 0}, {0, 7}},
         Goal::Kind::Collect,
         "Cash Desk"},
        {"the desk and the shelf once the gate is paid",
         paid,
         {{4, 0}, {0, -9}, {0, 7}},
         Goal::Kind::None,
         ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::optional<Goal> goal = GoalAtArrows(row.view, row.arrows);
        // Kind::None in a row stands for an empty result.
        ASSERT_EQ(goal.has_value(), row.kind != Goal::Kind::None);
        if (goal) {
            // Compared as text so that a failure prints the kinds as words.
            EXPECT_EQ(KindName(goal->kind), std::string(KindName(row.kind)));
            EXPECT_EQ(goal->place, row.place);
        }
    }
}

TEST(TutorialGuide, ACollectingErrandFillsUpAndPlacesGivenUpOnArePassedOver) {
    const WorldView view = Camp();
    const std::optional<Goal> crates = GoalAtArrows(view, {{-4, 0}});
    ASSERT_TRUE(crates);
    EXPECT_EQ(crates->resource, 1);
    // The shelf holds 6, but the player's room for 4 sets the target.
    EXPECT_EQ(crates->target, 4) << "as many as the player has room for";
    EXPECT_FALSE(Finished(*crates, view));
    // Avoiding the gate stops it from going first, yet its arrow still counts as a gate to pay,
    // which is what makes the desk worth a visit.
    const std::optional<Goal> money = GoalAtArrows(view, {{4, 0}, {0, 7}}, {{0, 7}});
    ASSERT_TRUE(money);
    // 10 in the wallet plus 5 on the desk.
    EXPECT_EQ(money->target, 15) << "the wallet and what the desk holds";

    EXPECT_FALSE(GoalAtArrows(view, {{-4, 0}}, {{-4, 0}})) << "given up on lately";
    EXPECT_FALSE(GoalAtArrows(view, {{4, 0}})) << "a desk alone ends no step";
    // The same arrows with the desk avoided instead, which leaves the gate.
    const std::optional<Goal> other = GoalAtArrows(view, {{4, 0}, {0, 7}}, {{4, 0}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->place, "Orchard Gate");
}

}  // namespace
}  // namespace app::bot
