/*
 * Checks how the bot chooses between freeing captives and picking up the rewards of those already
 * freed, and when each errand ends. At and World build the civilians and waves, ChooseRescue picks
 * a goal, and Finished judges it as the civilian's state changes. The second test follows one
 * civilian from captive through thanking and reward to leaving, changing the same view step by
 * step.
 */
#include "app/bot/rescue_goal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::bot {
namespace {

using State = CivilianSpot::State;

CivilianSpot At(glm::vec2 position, State state) {
    CivilianSpot civilian;
    civilian.position = position;
    // The reward lies where the civilian stands, so the expected position is the same whether the
    // goal is the rescue or the reward.
    civilian.reward = position;
    civilian.rewardName = "Reward";
    civilian.state = state;
    return civilian;
}

WorldView World(std::vector<CivilianSpot> civilians, std::vector<WaveSpot> waves = {}) {
    WorldView view;
    view.screen = Screen::Gameplay;
    view.player.present = true;
    view.civilians = std::move(civilians);
    view.waves = std::move(waves);
    return view;
}

TEST(RescueGoal, TheBotRescuesTheNearestCaptiveWhoseWayPassesNoWaitingWaveAndCollectsRewards) {
    struct Case {
        const char* name;
        WorldView view;
        Goal::Kind kind;
        glm::vec2 position{0.0f};
    };
    // The wave at {5, 0} blocks the way to the captive 10 away, so the one 20 away is chosen. A
    // wave of radius 3 at {5, 4.5} ends 1.5 from the way and still counts, while one at {5, 8}
    // ends 5 from it and does not. A reward 30 away goes before a captive 5 away.
    const Case cases[] = {
        {"the nearest captive",
         World({At({0, 20}, State::Captive), At({0, 10}, State::Captive)}),
         Goal::Kind::Rescue,
         {0, 10}},
        {"a wave on the way to the nearer one",
         World({At({0, 20}, State::Captive), At({10, 0}, State::Captive)}, {{{5, 0}, 3.0f}}),
         Goal::Kind::Rescue,
         {0, 20}},
        {"a wave just beside the way still counts",
         World({At({10, 0}, State::Captive)}, {{{5, 4.5f}, 3.0f}}), Goal::Kind::None},
        {"a wave well off the way",
         World({At({10, 0}, State::Captive)}, {{{5, 8.0f}, 3.0f}}),
         Goal::Kind::Rescue,
         {10, 0}},
        {"a rescued civilian's reward first",
         World({At({0, 5}, State::Captive), At({0, 30}, State::RewardOut)}),
         Goal::Kind::Reward,
         {0, 30}},
        {"waiting on the pad while the civilian thanks",
         World({At({3, 3}, State::Thanking)}),
         Goal::Kind::Reward,
         {3, 3}},
        {"nothing left to do for a leaving one", World({At({3, 3}, State::Leaving)}),
         Goal::Kind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Goal goal = ChooseRescue(c.view);
        EXPECT_EQ(goal.kind, c.kind);
        // With no errand there is no position to compare, and the row's own is just the zero
        // default.
        if (c.kind != Goal::Kind::None) {
            EXPECT_FLOAT_EQ(goal.position.x, c.position.x);
            EXPECT_FLOAT_EQ(goal.position.y, c.position.y);
        }
    }
}

TEST(RescueGoal, ARescueEndsOnceTheCivilianIsFreeAndAPickupOnceItsCoinIsTaken) {
    WorldView view = World({At({0, 10}, State::Captive)});
    const Goal rescue = ChooseRescue(view);
    ASSERT_EQ(rescue.kind, Goal::Kind::Rescue);
    EXPECT_FALSE(Finished(rescue, view));
    // The same change ends the rescue and makes the next choice a pickup, so the bot stays on the
    // pad before the reward is out.
    view.civilians[0].state = State::Thanking;
    EXPECT_TRUE(Finished(rescue, view));

    const Goal pickup = ChooseRescue(view);
    ASSERT_EQ(pickup.kind, Goal::Kind::Reward);
    EXPECT_EQ(pickup.place, "Reward") << "the pad is the errand's own, not one to walk round";
    // The pickup chosen during the thanks stays valid when the reward appears; it ends only once
    // the civilian is leaving or no longer listed.
    view.civilians[0].state = State::RewardOut;
    EXPECT_FALSE(Finished(pickup, view));
    view.civilians[0].state = State::Leaving;
    EXPECT_TRUE(Finished(pickup, view));
    view.civilians.clear();
    EXPECT_TRUE(Finished(pickup, view));
}

TEST(RescueGoal, APlaceGivenUpOnIsPassedOver) {
    const WorldView view = World({At({0, 10}, State::Captive), At({0, 20}, State::Captive)});
    // Places are matched by position, so the nearer captive at {0, 10} is skipped and the one at
    // {0, 20} is left.
    EXPECT_EQ(ChooseRescue(view, {{0, 10}}).position, glm::vec2(0, 20));
}

}  // namespace
}  // namespace app::bot
