/*
 * Builds small worlds with a chest pointer and checks where the bot would stop for that chest and
 * when the errand is over. Pointing makes the world, ChooseChest turns it and a list of
 * passed-over places into a goal, and Finished then judges that goal against a later world. The
 * goal is kept between the two calls, so an ending is decided by comparing what was chosen with
 * what is shown now.
 */
#include "app/bot/chest_goal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::bot {
namespace {

WorldView Pointing(glm::vec2 player, bool shown, glm::vec2 chest,
                   std::vector<WaveSpot> waves = {}) {
    WorldView view;
    view.screen = Screen::Gameplay;
    view.player.present = true;
    view.player.position = player;
    view.chest.present = shown;
    view.chest.name = "Chest 1";
    view.chest.position = chest;
    view.waves = std::move(waves);
    return view;
}

TEST(ChestGoal, TheBotStopsBesideThePointedChestOnItsSideUnlessAWaitingWaveIsOnTheWay) {
    struct Case {
        const char* name;
        WorldView view;
        // These are stops, not chest positions: the last row passes over {8.8, 0}, although its
        // chest stands at {10, 0}.
        std::vector<glm::vec2> skipped;
        bool chosen;
        glm::vec2 stop{0.0f};
    };
    // The stop lies 1.2 short of the chest on the player's side: 10 - 1.2 = 8.8 coming from x = 0,
    // and -8 - 1.2 = -9.2 coming from y = -20.
    const Case cases[] = {
        {"beside the chest, towards the player",
         Pointing({0, 0}, true, {10, 0}),
         {},
         true,
         {8.8f, 0}},
        {"from the other side", Pointing({0, -20}, true, {0, -8}), {}, true, {0, -9.2f}},
        {"no pointer shown", Pointing({0, 0}, false, {10, 0}), {}, false},
        {"a waiting wave on the way", Pointing({0, 0}, true, {10, 0}, {{{5, 1}, 3.0f}}), {}, false},
        {"a chest inside a wave's circle",
         Pointing({0, 0}, true, {10, 0}, {{{11, 2}, 3.0f}}),
         {},
         false},
        {"a wave well off the way",
         Pointing({0, 0}, true, {10, 0}, {{{5, 9}, 3.0f}}),
         {},
         true,
         {8.8f, 0}},
        {"given up on lately", Pointing({0, 0}, true, {10, 0}), {{8.8f, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Goal goal = ChooseChest(c.view, c.skipped);
        ASSERT_EQ(goal.kind, c.chosen ? Goal::Kind::Chest : Goal::Kind::None);
        if (c.chosen) {
            EXPECT_NEAR(goal.position.x, c.stop.x, 1e-4f);
            EXPECT_NEAR(goal.position.y, c.stop.y, 1e-4f);
            EXPECT_EQ(goal.place, "Chest 1");
        }
    }
}

TEST(ChestGoal, TheErrandEndsOnceThePointerIsOffOrShowsAnotherChest) {
    WorldView view = Pointing({0, 0}, true, {10, 0});
    const Goal goal = ChooseChest(view);
    ASSERT_EQ(goal.kind, Goal::Kind::Chest);
    EXPECT_FALSE(Finished(goal, view));
    // A copy, so that the view still points at "Chest 1" when its pointer is turned off below.
    WorldView other = view;
    other.chest.name = "Chest 2";
    other.chest.position = {-12, 4};
    EXPECT_TRUE(Finished(goal, other)) << "the pointer moved on";
    view.chest.present = false;
    EXPECT_TRUE(Finished(goal, view)) << "opened: its pointer is off";
}

}  // namespace
}  // namespace app::bot
