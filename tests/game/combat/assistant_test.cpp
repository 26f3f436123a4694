// Allies: following the player on the mesh, keeping their distance, going down and standing up
// again on a respawn signal.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "arcade_mechanic/upgrades/upgrade_values.h"
#include "combat_fixture.h"

namespace combat_tests {
namespace {

// Passed to Step in place of the fixture's default of 0.25 s, so an ally moves a little per frame
// and positions can be checked to within tenths of a unit.
constexpr float kFrame = 1.0f / 30.0f;

class AssistantTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        MakeGround();
    }
    // Steps until the summed time reaches the limit, so a length that is no whole number of frames
    // is rounded up. This Run(float) hides the base fixture's Run() inside this class; the methods
    // of CombatFixture still reach that one.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            Step(kFrame);
        }
    }
    bool Paused(Entity unit) { return world.Has<Navigations::FollowPauseTag>(unit); }
    // Drops the level start's request to gather the allies by the player: they stay put.
    void NoGathering() {
        // The entities are copied into a vector of their own first, because deleting a signal's
        // entity changes the pool that is being walked.
        const std::vector<Entity> signals =
            world.GetPool<Assistants::AssistantRespawnSignal>().Entities();
        for (Entity signal : signals) {
            world.DelEntity(signal);
        }
    }
    // Distance over x and z alone, so a difference in height between two units does not count.
    static float Ground(glm::vec3 a, glm::vec3 b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
};

TEST_F(AssistantTest, AnAllyFollowsThePlayerAndStopsShortOfIt) {
    const Entity player = MakePlayer({0.0f, 0.0f, 0.0f});
    const Entity ally = MakeAssistant({8.0f, 0.0f, 8.0f});
    Build();
    NoGathering();
    Run(0.2f);
    ASSERT_TRUE(world.Has<Navigations::FollowToTarget>(ally));
    EXPECT_EQ(world.Get<Navigations::FollowToTarget>(ally).TargetEntity, player);
    // The ally starts about 11.3 away, at (8, 8), so ending below 4 takes real walking.
    Run(6.0f);
    const float distance = Ground(PositionOf(ally), PositionOf(player));
    EXPECT_LT(distance, 4.0f) << "it came to the player";
    EXPECT_GE(distance, Assistants::AssistantKeepDistanceProcessing::KEEP_DISTANCE_MIN - 0.2f)
        << "and keeps its distance";
}

// The carriers' speed upgrade (id 4) in percent: 20 makes a follow speed of 4 into 4.8.
TEST_F(AssistantTest, FollowSpeedIsTheConfigSpeedTimesTheMultiplierAndTheUpgrade) {
    // Answers 0 for ids other than 4, so a speed read from the wrong upgrade would stay at 4.0 and
    // fail the check.
    struct Upgrades final : Modules::ArcadeIdleMechanic::IUpgradeValues {
        float GetUpgradeValue(int id) const override { return id == 4 ? 20.0f : 0.0f; }
    } upgrades;
    Modules::ArcadeIdleMechanic::UpgradeValues::SetSource(&upgrades);
    MakePlayer({0.0f, 0.0f, 0.0f});
    const Entity ally = MakeAssistant({10.0f, 0.0f, 0.0f});
    // MakeAssistant creates this config on its first call, so the speed can be set only after it.
    // The ally's template holds the same shared object and sees the change.
    assistantsConfig->movementSpeed = 4.0f;
    Build();
    Run(0.2f);
    EXPECT_FLOAT_EQ(AgentOf(ally).speed, 4.8f);
    // The source is a local of this test, so the static pointer has to be cleared before it goes
    // out of scope. The check above is an EXPECT, which goes on after a failure; an ASSERT would
    // return and skip this line.
    Modules::ArcadeIdleMechanic::UpgradeValues::SetSource(nullptr);
}

TEST_F(AssistantTest, AnAllyWhoseTargetIsGoneWalksOnToItsLastPosition) {
    const Entity player = MakePlayer({0.0f, 0.0f, 0.0f});
    const Entity ally = MakeAssistant({10.0f, 0.0f, 0.0f});
    Build();
    NoGathering();
    Run(0.2f);
    // Read while the player still exists; after the deletion the agent must keep exactly this
    // point.
    const glm::vec3 last = AgentOf(ally).Destination();
    world.DelEntity(player);
    Run(0.5f);
    EXPECT_EQ(AgentOf(ally).Destination(), last);
    EXPECT_GT(glm::length(AgentOf(ally).Velocity()), 0.1f) << "still walking";
}

// An ally 1.0 from the player steps out to 3.8 on the line through both, then follows again.
TEST_F(AssistantTest, AnAllyTooCloseToThePlayerStepsAwayAndThenFollowsAgain) {
    MakePlayer({0.0f, 0.0f, 0.0f});
    const Entity ally = MakeAssistant({1.0f, 0.0f, 0.0f});
    Build();
    NoGathering();
    Step(kFrame);
    EXPECT_TRUE(Paused(ally));
    const glm::vec3 goal = AgentOf(ally).Destination();
    EXPECT_NEAR(goal.x, 3.8f, 0.3f);
    EXPECT_NEAR(goal.z, 0.0f, 0.3f);
    bool resumed = false;
    // At most 120 frames, or 4 s, to reach the goal; the loop ends at the first frame without the
    // pause tag.
    for (int frame = 0; frame < 120 && !resumed; ++frame) {
        Step(kFrame);
        resumed = !Paused(ally);
    }
    EXPECT_TRUE(resumed);
    EXPECT_GE(Ground(PositionOf(ally), {0, 0, 0}), 1.3f);
}

// Two allies 1.0 apart, both far from the player: the one handled second steps away.
TEST_F(AssistantTest, OfTwoAlliesTooCloseTheSecondStepsAway) {
    MakePlayer({-15.0f, 0.0f, -15.0f});
    const Entity first = MakeAssistant({5.0f, 0.0f, 5.0f}, "First");
    const Entity second = MakeAssistant({6.0f, 0.0f, 5.0f}, "Second");
    Build();
    NoGathering();
    Step(kFrame);
    EXPECT_FALSE(Paused(first));
    EXPECT_TRUE(Paused(second));
    // The line runs from the first ally at x = 5 to the second at x = 6, so the step away goes
    // along +x and is measured from the first: 5 + 3.8 = 8.8.
    EXPECT_NEAR(AgentOf(second).Destination().x, 5.0f + 3.8f, 0.3f);
}

TEST_F(AssistantTest, AnAllyGoesDownOnceAndItsColliderGoesOff) {
    MakePlayer();
    const Entity ally = MakeAssistant({3.0f, 0.0f, 0.0f});
    Build();
    Run(0.2f);
    world.Get<Health::Health>(ally).SetCurrentValue(0.0f);
    Step(kFrame);  // marked dead
    Step(kFrame);  // down
    EXPECT_TRUE(world.Has<Assistants::AssistantStunTag>(ally));
    const auto* collider =
        world.Get<Modules::ArcadeIdleMechanic::ColliderComponent>(ally).Collider.Get();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->Enabled());
    // Taken once the ally is down, so the second of running that follows measures movement after
    // the fall.
    const glm::vec3 lying = PositionOf(ally);
    Run(1.0f);
    EXPECT_LT(Ground(PositionOf(ally), lying), 0.05f) << "the fallen do not walk";
}

// One way of serving the signal: the flag put into it and the outcome expected from it. PrintTo
// makes a failure show the row's name instead of the raw bytes of the struct.
struct StandUpCase {
    const char* name;
    bool notChangePosition;
    bool gathersAtThePlayer;

    friend void PrintTo(const StandUpCase& row, std::ostream* os) { *os << row.name; }
};

class StandUpTest : public AssistantTest, public ::testing::WithParamInterface<StandUpCase> {};

TEST_P(StandUpTest, FallenAlliesStandUpWithFullHealthWhereTheSignalSays) {
    const StandUpCase& row = GetParam();
    MakePlayer({0.0f, 0.0f, 0.0f});
    const Entity first = MakeAssistant({10.0f, 0.0f, 0.0f}, "First");
    const Entity second = MakeAssistant({-10.0f, 0.0f, 5.0f}, "Second");
    Build();
    // Without this the level start's signal would be served too, and the fallen could be up before
    // the test sends its own.
    NoGathering();
    for (Entity ally : {first, second}) {
        world.Get<Health::Health>(ally).SetCurrentValue(0.0f);
    }
    Step(kFrame);
    Step(kFrame);
    const glm::vec3 lying = PositionOf(first);

    auto& signal = world.Add<Assistants::AssistantRespawnSignal>(world.NewEntity());
    signal.NotChangePosition = row.notChangePosition;
    // The same in both rows, so they differ in the position flag alone.
    signal.NotVfx = true;
    Step(kFrame);
    EXPECT_EQ(Count<Assistants::AssistantRespawnSignal>(), 0u) << "served";
    for (Entity ally : {first, second}) {
        EXPECT_TRUE(world.Get<Health::Health>(ally).IsFull());
        EXPECT_FALSE(world.Has<Assistants::AssistantStunTag>(ally));
        EXPECT_TRUE(AgentOf(ally).Enabled());
    }
    Step(kFrame);
    EXPECT_FALSE(world.Has<Health::IsDead>(first)) << "alive again at the frame's end";
    if (row.gathersAtThePlayer) {
        // The first ally fell about 10 away, so being within 1.6 means the signal moved it.
        EXPECT_LE(Ground(PositionOf(first), {0, 0, 0}), 1.6f);
        EXPECT_LT(Ground(PositionOf(first), PositionOf(second)), 0.5f)
            << "every ally goes to the same point";
    } else {
        EXPECT_LT(Ground(PositionOf(first), lying), 0.3f) << "it stands where it lay";
    }
}

// The lambda turns the row's name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Signals, StandUpTest,
                         ::testing::Values(StandUpCase{"GatherAtThePlayer", false, true},
                                           StandUpCase{"WhereTheyLie", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssistantTest, ARespawnSignalWaitsUntilThereIsAnAlly) {
    MakePlayer();
    Build();
    Step(kFrame);
    EXPECT_EQ(Count<Assistants::AssistantRespawnSignal>(), 1u) << "the level start's signal waits";
    const Entity ally = MakeAssistant({5.0f, 0.0f, 5.0f});
    // Starting from zero, full health after one step can only come from the waiting signal, which
    // is why NoGathering is not called here.
    world.Get<Health::Health>(ally).SetCurrentValue(0.0f);
    Step(kFrame);
    EXPECT_EQ(Count<Assistants::AssistantRespawnSignal>(), 0u);
    EXPECT_TRUE(world.Get<Health::Health>(ally).IsFull());
}

}  // namespace
}  // namespace combat_tests
