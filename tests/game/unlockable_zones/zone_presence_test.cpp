// Standing on an unlockable zone's pad: who steps on and off, the per-interactor countdowns and
// when they pay.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "unlockable_zone_fixture.h"

namespace unlockable_zone_tests {
namespace {

using Modules::ArcadeIdleMechanic::InteractionTimers;
using Modules::ArcadeIdleMechanic::ZoneTimersAreRunningTag;

// Checks who is on a pad and when activations fire, by moving interactors, stepping the world in
// frames of 0.125 s and reading back the recorded starts, ends and activation frames. An
// interactor that joins gets an entry in the zone's countdowns, and the entry goes when it steps
// off. The player activates when its countdown runs out, the carrier in each frame it is on the
// pad. Frames count from 0 and the expected numbers are absolute, so an added Step shifts those
// after it.
class ZonePresenceTest : public UnlockableZoneFixture {
protected:
    void SetUp() override {
        UnlockableZoneFixture::SetUp();
        Unlockables({{0, Price(ResourceType::Supplies, 100, 10)}});
    }
    bool TimersRun(const Zone& zone) { return world.Has<ZoneTimersAreRunningTag>(zone.entity); }
    const auto& Countdowns(const Zone& zone) {
        return world.Get<InteractionTimers>(zone.entity).RemainingTimeUntilActivationPerInteractor;
    }
};

// Stepping on and stepping off use different limits. With radius 1 the player joins at x = 1.0 but
// not at 1.01, and once on it stays at 1.05 and leaves at 1.11. The gap keeps someone at the rim
// from joining and leaving in turn, which would restart the countdown from full each time.
struct EdgeCase {
    const char* name;
    bool box;       // a 2 x 2 x 2 box pad, else a sphere of radius 1, both at the origin
    float enterAt;  // x of the first position
    bool joins;
    float moveTo;  // x of the second position
    bool ends;

    friend void PrintTo(const EdgeCase& row, std::ostream* os) { *os << row.name; }
};

class ZoneEdgeTest : public ZonePresenceTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ZoneEdgeTest, StepsOnInsideAndOffOnlyClearlyOutside) {
    const EdgeCase& edge = GetParam();
    ZoneSetup setup;
    if (edge.box) {
        setup.box = glm::vec3(2.0f);
    }
    const Zone zone = MakeZone(setup);
    const Entity player = MakeInteractor({edge.enterAt, 0.0f, 0.0f});
    StartGame();
    Step(kDt);
    EXPECT_EQ(Last(zone).started, edge.joins ? std::vector<Entity>{player} : std::vector<Entity>{});
    ASSERT_EQ(Interacting(zone).size(), edge.joins ? 1u : 0u);
    // Someone who did not join has nothing to leave, so moveTo and ends are not used in such a
    // row.
    if (!edge.joins) {
        return;
    }
    MoveTo(player, {edge.moveTo, 0.0f, 0.0f});
    Step(kDt);
    EXPECT_EQ(Last(zone).ended.has_value(), edge.ends);
    EXPECT_EQ(Interacting(zone).empty(), edge.ends);
    EXPECT_TRUE(Last(zone).started.empty()) << "no second start while on the pad";
}

INSTANTIATE_TEST_SUITE_P(
    Pads, ZoneEdgeTest,
    ::testing::Values(EdgeCase{"OnTheRim", false, 1.0f, true, 1.05f, false},
                      EdgeCase{"BeyondTheMargin", false, 1.0f, true, 1.11f, true},
                      EdgeCase{"JustOutside", false, 1.01f, false, 0.0f, false},
                      EdgeCase{"BoxStillOverlapping", true, 0.9f, true, 1.2f, false},
                      EdgeCase{"BoxClearOfIt", true, 0.9f, true, 1.3f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZonePresenceTest, SteppingOffAndOnAgainRestartsTheCountdownFromFull) {
    const Zone zone = MakeZone({});
    const Entity player = MakeInteractor({});
    StartGame();
    Steps(6, kDt);  // 0.5 s period: paid in frame 3, then half way to the next
    EXPECT_EQ(ActivationFrames(zone, player), std::vector<int>{3});

    MoveTo(player, {5.0f, 0.0f, 0.0f});
    Step(kDt);  // frame 6: off
    EXPECT_TRUE(Interacting(zone).empty());
    EXPECT_TRUE(Countdowns(zone).empty());
    EXPECT_FALSE(TimersRun(zone));
    Step(kDt);

    MoveTo(player, {});
    // Frame 8 counts as the first of four, so the activation falls in frame 11; keeping the old
    // 0.25 s would have brought it in frame 9.
    Steps(5, kDt);  // back on in frame 8: a full period again, not the 0.25 s left over
    EXPECT_EQ(ActivationFrames(zone, player), (std::vector<int>{3, 11}));
}

// Walking across a gate's pad at full speed must not pay it: the countdown only runs while the
// player stands still, and starts from the full period each time it stops.
TEST_F(ZonePresenceTest, APlayerPaysOnlyAfterStandingStillOnThePadForAFullPeriod) {
    Unlockables({{0, Price(ResourceType::Money, 30, 3)}});
    // Thirty frames at speed 4 cover about 15 units, so radius 50 keeps the player on the pad
    // throughout and leaves the walking as the reason for not paying.
    const Zone zone = MakeZone({.radius = 50.0f});
    platform::PhysicsBody* body = nullptr;
    const Entity player = MakeWalkingPlayer({}, body);
    StartGame();
    wallets->Player().SetAmount(30);

    body->SetVelocity({4.0f, 0.0f, 0.0f});
    Steps(30, kDt);  // three periods walking over the pad
    EXPECT_TRUE(ActivationFrames(zone, player).empty());
    EXPECT_EQ(zone.progress->GetRemainingCost(), 30);

    body->SetVelocity({0.0f, 0.0f, 0.0f});
    Steps(3, kDt);  // frames 30 to 32: not yet a full period
    // One frame of movement is enough to discard the three frames already waited. A countdown that
    // merely paused would pay in frame 34; starting over, frames 34 to 37 make the full period.
    body->SetVelocity({0.0f, 0.0f, 2.0f});
    Step(kDt);  // frame 33 interrupts
    body->SetVelocity({0.0f, 0.0f, 0.0f});
    Steps(5, kDt);  // standing from frame 34: paid in its fourth frame
    EXPECT_EQ(ActivationFrames(zone, player), std::vector<int>{37});
    EXPECT_EQ(zone.progress->GetRemainingCost(), 20);
}

TEST_F(ZonePresenceTest, ASecondInteractorJoinsWithItsOwnCountdownAndTimersRunUntilAllLeave) {
    const Zone zone = MakeZone({});
    const Entity player = MakeInteractor({});
    StartGame();
    Step(kDt);
    const Entity carrier = MakeInteractor({0.5f, 0.0f, 0.0f}, false);
    Step(kDt);
    EXPECT_EQ(Last(zone).started, std::vector<Entity>{carrier});
    EXPECT_EQ(Interacting(zone), (std::vector<Entity>{player, carrier}));
    ASSERT_EQ(Countdowns(zone).size(), 2u);
    EXPECT_FLOAT_EQ(Countdowns(zone).at(player), 0.25f) << "the player's own countdown goes on";
    EXPECT_TRUE(ActivationFrames(zone, carrier) == std::vector<int>{1})
        << "anyone but the player activates every frame";

    // The player leaves in frame 2, before its first activation would be due in frame 3, so the
    // full cost of 100 checked below reflects the carrier's activations alone.
    MoveTo(player, {5.0f, 0.0f, 0.0f});
    Step(kDt);
    EXPECT_EQ(Interacting(zone), std::vector<Entity>{carrier});
    EXPECT_EQ(Countdowns(zone).count(player), 0u);
    EXPECT_TRUE(TimersRun(zone));
    Steps(3, kDt);
    EXPECT_EQ(ActivationFrames(zone, carrier), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(world.Get<UnlockProgress>(zone.entity).Progress->GetRemainingCost(), 100)
        << "only the player pays";

    MoveTo(carrier, {5.0f, 0.0f, 0.0f});
    Step(kDt);
    EXPECT_TRUE(Interacting(zone).empty());
    EXPECT_FALSE(TimersRun(zone));
}

TEST_F(ZonePresenceTest, NothingHappensOutsideGameplayAndCountdownsWaitWhileALevelIsEntered) {
    const Zone zone = MakeZone({});
    MakeInteractor({});
    StartGame(false);
    // Four frames would complete a period if the zone worked without the gameplay state.
    Steps(4, kDt);
    EXPECT_TRUE(Interacting(zone).empty());

    Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
    Step(kDt);
    ASSERT_EQ(Countdowns(zone).size(), 1u);
    const float left = Countdowns(zone).begin()->second;
    const Entity nextLevel =
        Modules::Core::StateFactory::CreateState<Modules::Core::NextLevelState>(world);
    // Eight frames are two full periods. The next-level state, created beside the gameplay state,
    // is what holds the countdown, and deleting it lets the count go on from the same value.
    Steps(8, kDt);
    EXPECT_FLOAT_EQ(Countdowns(zone).begin()->second, left);
    world.DelEntity(nextLevel);
    Step(kDt);
    EXPECT_FLOAT_EQ(Countdowns(zone).begin()->second, left - kDt);
}

// The upgrade takes its percentage off the time: 0.5 s less 50 percent is 0.25 s, two frames of
// 0.125 s.
struct PeriodCase {
    const char* name;
    float interactionTime;
    float upgrade;  // value of the player's interaction-speed upgrade, percent
    int framesApart;

    friend void PrintTo(const PeriodCase& row, std::ostream* os) { *os << row.name; }
};

class ZonePeriodTest : public UnlockableZoneFixture,
                       public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(ZonePeriodTest, ThePlayersPeriodIsTheInteractionTimeShortenedByTheUpgrade) {
    const PeriodCase& period = GetParam();
    Unlockables({{0, Price(ResourceType::Supplies, 100, 10)}}, period.interactionTime);
    upgrades.values[1] = period.upgrade;
    const Zone zone = MakeZone({});
    const Entity player = MakeInteractor({});
    StartGame();
    Steps(period.framesApart * 3, kDt);
    const std::vector<int> activations = ActivationFrames(zone, player);
    ASSERT_EQ(activations.size(), 3u);
    // The joining frame already counts, so the first activation comes one frame number below the
    // period: with four frames apart the three fall in 3, 7 and 11, the last of the 12 frames run.
    EXPECT_EQ(activations[0], period.framesApart - 1);
    EXPECT_EQ(activations[2] - activations[1], period.framesApart);
}

INSTANTIATE_TEST_SUITE_P(Periods, ZonePeriodTest,
                         ::testing::Values(PeriodCase{"NoUpgrade", 0.5f, 0.0f, 4},
                                           PeriodCase{"HalvedByFifty", 0.5f, 50.0f, 2},
                                           PeriodCase{"ShortTime", 0.25f, 0.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unlockable_zone_tests
