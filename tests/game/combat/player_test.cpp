// The game layer's player: stick movement that stops in fights, the run animation, death and
// the respawn at the nearest opened respawn point 4.5 s later.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "arcade_mechanic/interactive_zones/unlockables_config.h"
#include "combat_fixture.h"
#include "game/combat/assistants/assistant_signals.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "game/unlockable_zones/zone_unlock_progress_component.h"

namespace combat_tests {
namespace {

// Builds respawn zones by hand: one entity carries both Unlockable, which leads to the payment
// progress, and PlayerRespawn, which leads to the place to stand up at.
class PlayerTest : public CombatFixture {
protected:
    // A zone with a respawn point at `at`; paid when `open`, else still costing 10.
    void AddRespawnZone(const glm::vec3& at, bool open) {
        platform::SceneObject& object = AddObject("Zone");
        auto& progress =
            object.AddComponent<Modules::MV::UnlockableZones::ZoneUnlockProgressComponent>();
        // An open zone keeps the progress component as it was created, with no price to pay. A
        // locked one gets the config first and loads its progress afterwards, so that the price of
        // 10 is there to be found.
        if (!open) {
            // Created for the first locked zone and shared by later ones in the same test; it
            // stays null when all zones are open.
            if (!unlockables) {
                unlockables = std::make_shared<Modules::ArcadeIdleMechanic::UnlockablesConfig>();
                unlockables->_unlockableParameters[0] = {
                    Modules::ArcadeIdleMechanic::ResourceType::Money, 10, 1};
            }
            progress._unlockablesConfig = {"unlockables", unlockables};
            progress.LoadUnlockableProgress();
        }
        // The zone's object takes ownership of the child. The returned reference, and the Ref made
        // from it below, are good for as long as that object exists.
        platform::SceneObject& point =
            object.AddChild(std::make_unique<platform::SceneObject>("Point"));
        point.GetTransform().SetPosition(at);
        const Entity zone = world.NewEntity();
        world.Add<Modules::MV::UnlockableZones::Unlockable>(zone).View =
            platform::Ref<Modules::MV::UnlockableZones::ZoneUnlockProgressComponent>(&progress);
        world.Add<Player::PlayerRespawn>(zone).Point = platform::Ref<platform::SceneObject>(&point);
    }
    glm::vec3 PlayerPosition(Entity player) {
        return world.Get<Modules::Core::SceneView>(player).SceneObject->GetTransform().Position();
    }

    std::shared_ptr<Modules::ArcadeIdleMechanic::UnlockablesConfig> unlockables;
};

TEST_F(PlayerTest, TheStickMovesAtFullSpeedExceptWhileMovementIsDisabled) {
    Build();
    const Entity player = MakePlayer();
    Stick({1.0f, 0.0f});
    Step();
    EXPECT_EQ(world.Get<Player::MovingUnit>(player).MoveDirectionCurrent, glm::vec3(4, 0, 0));
    EXPECT_EQ(body->Velocity(), glm::vec3(4, 0, 0));
    EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 16.0f);

    // The component sits on an entity of its own and not on the player: its presence anywhere in
    // the world stops the movement. The stick is still held, so the zero velocity below can only
    // come from this.
    const Entity fight = world.NewEntity();
    world.Add<Player::MovingDisabled>(fight);
    Step();
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 0.0f);

    // The block is lifted before the stick is released, so the next zero velocity is the stick's
    // doing.
    world.DelEntity(fight);
    Stick({0.0f, 0.0f});
    Step();
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f)) << "released: it stops at once";
}

TEST_F(PlayerTest, TheCharacterTurnsGraduallyTowardsWhereItWalks) {
    Build();
    const Entity player = MakePlayer();
    platform::Transform& transform = body->GetTransform();
    // A known start at a right angle to the stick, so progress shows as x growing while z shrinks.
    transform.SetForward({0.0f, 0.0f, 1.0f});
    Stick({1.0f, 0.0f});
    Step(0.05f);  // rotate speed 4: a fifth of the way
    const glm::vec3 forward = transform.Forward();
    // With 4 * 0.05 = 0.2 of the turn done, about 18 of the 90 degrees, x is near 0.3 and z near
    // 0.95. The loose limits hold whether the directions are blended by angle or along a line, yet
    // a snap to the stick would give z = 0 and fail.
    EXPECT_GT(forward.x, 0.1f);
    EXPECT_GT(forward.z, 0.5f) << "not snapped to the stick";
    StepFor(2.0f);
    EXPECT_NEAR(transform.Forward().x, 1.0f, 1e-3f);
    (void)player;
}

TEST_F(PlayerTest, NothingMovesOutsideGameplay) {
    // Passing false leaves out the gameplay state. The stick is pushed fully, so input that still
    // worked would show up as a velocity.
    Build(false);
    MakePlayer();
    Stick({1.0f, 0.0f});
    Step();
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
}

// With no points listed, `expected` is the place where MakePlayer put the player, not `diedAt`.
struct RespawnCase {
    const char* name;
    std::vector<std::pair<glm::vec3, bool>> points;  // position, open
    glm::vec3 diedAt;
    glm::vec3 expected;

    friend void PrintTo(const RespawnCase& row, std::ostream* os) { *os << row.name; }
};

class RespawnTest : public PlayerTest, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(RespawnTest, ThePlayerStandsUpAtTheNearestOpenedRespawnPointAfterFourAndAHalfSeconds) {
    const RespawnCase& row = GetParam();
    // The zones are in the world before Build runs.
    for (const auto& [at, open] : row.points) {
        AddRespawnZone(at, open);
    }
    Build();
    const Entity player = MakePlayer({-1.0f, 0.0f, -1.0f});
    // The player is moved away from its starting place before dying, which keeps the two apart:
    // distances count from where it died, while the starting place is the fallback when there is
    // no point.
    body->GetTransform().SetPosition(row.diedAt);
    // Signals of this type may exist before the death, so the check at the end compares with this
    // count instead of a fixed number.
    const size_t allySignals = Count<Modules::MV::PlayerAssistants::AssistantRespawnSignal>();
    // It takes two steps to get from zero health to a pending respawn, because the mark set in the
    // first is what the second reacts to.
    HealthOf(player).SetCurrentValue(0.0f);
    Step();  // marked dead
    Step();  // the death is handled
    EXPECT_TRUE(world.Has<Player::PlayerRespawningTag>(player));
    EXPECT_EQ(Count<Player::PlayerRespawnSignal>(), 1u);
    EXPECT_EQ(Count<Modules::MV::Ultimates::UltimateViewHideSignal>(), 1u);
    EXPECT_TRUE(animator->GetBool("DeadState"));

    // The respawn signal stays in the world during the wait. A count of one therefore shows both
    // that the respawn is pending and that the player, still dead, has not caused a second one.
    StepFor(4.0f);
    EXPECT_EQ(Count<Player::PlayerRespawnSignal>(), 1u) << "one respawn, still waiting";
    EXPECT_TRUE(world.Has<Health::IsDead>(player));
    // Completes the 4.5 s. The signal, the death mark and the respawning tag must all be gone by
    // now, and the animator's DeadState must be back to false.
    StepFor(0.5f);
    EXPECT_EQ(Count<Player::PlayerRespawnSignal>(), 0u);
    EXPECT_FALSE(world.Has<Health::IsDead>(player));
    EXPECT_FALSE(world.Has<Player::PlayerRespawningTag>(player));
    EXPECT_TRUE(HealthOf(player).IsFull());
    EXPECT_FALSE(animator->GetBool("DeadState"));
    EXPECT_EQ(PlayerPosition(player), row.expected);
    EXPECT_EQ(Count<Modules::Core::RoundFailedState>(), 1u) << "the round failed";
    EXPECT_EQ(Count<Modules::MV::PlayerAssistants::AssistantRespawnSignal>(), allySignals + 1)
        << "the allies are asked to gather";
}

// From x = 4 the points at 3 and 10 are 1 and 6 away, so 3 wins while it is open and 10 when it is
// locked. In the tie both points are 2 away and the one added first is kept. Without points the
// player returns to (-1, 0, -1).
INSTANTIATE_TEST_SUITE_P(
    Points, RespawnTest,
    ::testing::Values(
        RespawnCase{"NearestOpened", {{{10, 0, 0}, true}, {{3, 0, 0}, true}}, {4, 0, 0}, {3, 0, 0}},
        RespawnCase{"LockedOnesAreSkipped",
                    {{{10, 0, 0}, true}, {{3, 0, 0}, false}},
                    {4, 0, 0},
                    {10, 0, 0}},
        RespawnCase{
            "TiesGoToTheFirst", {{{0, 0, 2}, true}, {{0, 0, -2}, true}}, {0, 0, 0}, {0, 0, 2}},
        RespawnCase{"NoneWhereTheLevelStarted", {}, {5, 0, 5}, {-1, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, RespawningFreesMovement) {
    Build();
    const Entity player = MakePlayer();
    const Entity fight = world.NewEntity();
    // Placed on an entity unrelated to the player, so the respawn has to clear the component
    // wherever it is.
    world.Add<Player::MovingDisabled>(fight);
    HealthOf(player).SetCurrentValue(0.0f);
    // The wait of 4.5 s plus a second of slack for the frames in which the death is marked and
    // handled.
    StepFor(5.5f);
    EXPECT_EQ(Count<Player::MovingDisabled>(), 0u);
}

}  // namespace
}  // namespace combat_tests
