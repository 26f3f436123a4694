// Choosing the target and turning to it: the nearest living enemy within reach, aimed once the
// facing was within one degree when the turn began.

#include "shooting_fixture.h"

namespace combat_tests {
namespace {

// Distances are straight lines in space. An enemy at (0, 4, 5) is about 6.4 away, so it loses to
// one at (0, 0, 6) although it is nearer along the ground. With equal distances the enemy met last
// wins, so the comparison has to accept an equal distance; the same goes for one standing exactly
// at the reach.
struct TargetCase {
    const char* name;
    std::vector<glm::vec3> enemies;
    int expected;  // index into enemies, -1 for none
};

class ShootingTargetTest : public ShootingFixture,
                           public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ShootingTargetTest, TakesTheNearestLivingEnemyWithinReach) {
    const TargetCase& c = GetParam();
    SCOPED_TRACE(c.name);
    BuildShooting();
    const Entity shooter = MakeShooter({0, 0, 0});
    std::vector<Entity> enemies;
    for (size_t i = 0; i < c.enemies.size(); ++i) {
        enemies.push_back(MakeEnemy(c.enemies[i], 100.0f, "Enemy " + std::to_string(i)));
    }
    // One frame is enough to choose a target, with no need for the turn to be finished.
    StepFrame();
    const Entity target = world.Get<Shooting::ShootingUnit>(shooter).TargetEnemy;
    if (c.expected < 0) {
        // With nothing in reach the target keeps its initial value, which refers to no living
        // entity.
        EXPECT_FALSE(world.IsAlive(target));
    } else {
        EXPECT_EQ(target, enemies[static_cast<size_t>(c.expected)]);
    }
}

// The weapon reaches 6.5.
INSTANTIATE_TEST_SUITE_P(
    Reach, ShootingTargetTest,
    ::testing::Values(TargetCase{"exactly at the reach", {{0, 0, 6.5f}}, 0},
                      TargetCase{"a little beyond it", {{0, 0, 6.52f}}, -1},
                      TargetCase{"the nearer of two", {{0, 0, 5}, {3, 0, 0}}, 1},
                      TargetCase{"equal distances: the last met", {{0, 0, 3}, {3, 0, 0}}, 1},
                      TargetCase{"measured in 3D", {{0, 4, 5}, {0, 0, 6}}, 1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// `startYaw` is signed, so the rows cover both sides; the checks compare its absolute value.
struct AimCase {
    const char* name;
    float startYaw;  // degrees off the target's direction
    bool aimedAfterOneFrame;
};

class ShootingAimTest : public ShootingFixture, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ShootingAimTest, IsAimedWhenTheTurnStartsWithinOneDegree) {
    const AimCase& c = GetParam();
    SCOPED_TRACE(c.name);
    BuildShooting();
    const Entity shooter = MakeShooter({0, 0, 0}, c.startYaw);
    MakeEnemy({0, 0, 5});
    StepFrame();
    // The decision uses the angle at the start of the frame, before that frame's turn is applied.
    EXPECT_EQ(world.Has<Shooting::UnitIsAimed>(shooter), c.aimedAfterOneFrame);
    // The small margin is for the row that starts at 0 and has nothing left to turn.
    EXPECT_LT(std::abs(YawOf(shooter)), std::abs(c.startYaw) + 1e-3f) << "it turns towards it";
}

// The rows at 0.5 and 1.5 degrees lie on either side of the limit of one degree. At 170 the
// shooter faces almost the opposite way and must still turn towards the enemy.
INSTANTIATE_TEST_SUITE_P(Facing, ShootingAimTest,
                         ::testing::Values(AimCase{"facing it", 0.0f, true},
                                           AimCase{"half a degree off", 0.5f, true},
                                           AimCase{"1.5 degrees off", -1.5f, false},
                                           AimCase{"10 degrees off", 10.0f, false},
                                           AimCase{"turned away", 170.0f, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ShootingFixture, ATurnOfTenDegreesIsAimedInTheFirstFrameThatStartsWithinOneDegree) {
    BuildShooting();
    const Entity shooter = MakeShooter({0, 0, 0}, 10.0f);
    MakeEnemy({0, 0, 5});
    // aimRotateSpeed 10 at 60 frames a second turns a sixth of what is left each frame.
    int frames = 0;
    // Keeping five sixths of the angle each frame leaves 10 degrees at about 1.12 after 12 frames
    // and 0.93 after 13, so the aim is expected in the 14th. The cap of 60 frames ends the loop if
    // it never comes.
    while (!world.Has<Shooting::UnitIsAimed>(shooter) && frames < 60) {
        // Taken before the step, because this is the angle the frame's decision rests on. The
        // check below then covers both directions in each frame: not aimed too early and not too
        // late.
        const float before = std::abs(YawOf(shooter));
        StepFrame();
        ++frames;
        EXPECT_EQ(world.Has<Shooting::UnitIsAimed>(shooter), before < 1.0f) << "frame " << frames;
    }
    // Tells a loop that ended by aiming from one that ran into the cap.
    EXPECT_TRUE(world.Has<Shooting::UnitIsAimed>(shooter));
    EXPECT_GT(frames, 1);
}

TEST_F(ShootingFixture, AnEnemyStraightAboveGivesNoDirectionToFace) {
    BuildShooting();
    const Entity shooter = MakeShooter({0, 0, 0});
    // Three units up is within the reach of 6.5, so the enemy is still chosen as the target. Its
    // offset along the ground is zero, though, which leaves no heading to turn to and so no aim.
    MakeEnemy({0, 3, 0});
    StepFrame();
    EXPECT_TRUE(world.IsAlive(world.Get<Shooting::ShootingUnit>(shooter).TargetEnemy));
    EXPECT_FALSE(world.Has<Shooting::UnitIsAimed>(shooter));
}

TEST_F(ShootingFixture, WithEveryEnemyOutOfReachTheOldTargetAndAimStay) {
    BuildShooting();
    const Entity shooter = MakeShooter({0, 0, 0});
    const Entity enemy = MakeEnemy({0, 0, 5});
    StepFrame();
    ASSERT_TRUE(world.Has<Shooting::UnitIsAimed>(shooter));
    // Nine units away is beyond the reach of 6.5. Finding no candidate leaves the stored target
    // and the aim as they were instead of clearing them.
    world.Get<Modules::Core::SceneView>(enemy).Transform->SetPosition({0, 0, 9});
    StepFrame();
    EXPECT_EQ(world.Get<Shooting::ShootingUnit>(shooter).TargetEnemy, enemy);
    EXPECT_TRUE(world.Has<Shooting::UnitIsAimed>(shooter));
}

TEST_F(ShootingFixture, DeadEnemiesLockedOrDeadShootersAndOtherStatesAreLeftOut) {
    BuildShooting();
    const Entity shooter = MakeShooter({0, 0, 0});
    const Entity dead = MakeEnemy({0, 0, 2});
    // The mark is added directly while the health is still full, so it is the component that rules
    // this enemy out. At 2 units it would otherwise beat the living one at 5.
    world.Add<Health::IsDead>(dead);
    const Entity alive = MakeEnemy({0, 0, 5});
    const Entity locked = MakeShooter({1, 0, 0}, 0.0f, "Locked");
    // The living enemy is about 5.1 away from this shooter, well within reach, so its lack of a
    // target comes from the lock and not from distance.
    world.Add<Modules::ArcadeIdleMechanic::LockedTag>(locked);
    StepFrame();
    EXPECT_EQ(world.Get<Shooting::ShootingUnit>(shooter).TargetEnemy, alive);
    EXPECT_FALSE(world.IsAlive(world.Get<Shooting::ShootingUnit>(locked).TargetEnemy));
}

}  // namespace
}  // namespace combat_tests
