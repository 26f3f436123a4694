// Enemies: choosing a target by priority, striking at their rhythm within reach, taking hits
// and knock-backs, and their deaths.
#include <gtest/gtest.h>

#include <ostream>

#include "fight_fixture.h"
#include "game/combat/vfx/vfx_components.h"

namespace combat_tests {
namespace {

using Enemies::TargetPriority;

// Adds what the enemy tests share: a way to skip the search for a target and a short read of a
// target's health.
class EnemyTest : public FightFixture {
protected:
    // Puts the enemy on a target without walking there: it stands and strikes.
    void Engage(Entity enemy, Entity target) {
        // GetOrAdd lets this work both on a fresh enemy and on one that has already chosen a
        // target. No FollowToTarget is added, which is why the enemy stays where it is.
        auto& attack = world.GetOrAdd<Enemies::EnemyAttackTarget>(enemy);
        attack.TargetEntity = target;
        // Blows per second become seconds per blow: 0.5 gives a reload of 2 s.
        attack.reloadTime = 1.0f / world.Get<Enemies::Enemy>(enemy).EnemyParameter.attackSpeed();
        attack.reloadCountdown = 0.0f;
    }
    float HealthOfTarget(Entity target) { return world.Get<Health::Health>(target).CurrentValue(); }
};

// One target of priority Height and one of Low: each choice falls on the first three times in
// four, however far away it is.
TEST_F(EnemyTest, TargetsAreDrawnByPriorityWhateverTheirDistance) {
    WriteEnemies();
    Build();
    const Entity far = MakeTarget({15.0f, 0.0f, 15.0f}, TargetPriority::Height, "Far");
    MakeTarget({1.0f, 0.0f, 0.0f}, TargetPriority::Low, "Near");
    const Entity enemy = SpawnEnemy({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(world.IsAlive(enemy));
    int farChosen = 0;
    const int draws = 400;
    for (int i = 0; i < draws; ++i) {
        // Both components are removed so that the next step has to draw again; each pass through
        // the loop is one draw.
        world.Del<Navigations::FollowToTarget>(enemy);
        world.Del<Enemies::EnemyAttackTarget>(enemy);
        Step(kFrame);
        ASSERT_TRUE(world.Has<Navigations::FollowToTarget>(enemy));
        // The target walked to and the target struck at are two components, and a choice has to
        // put the same entity in both.
        EXPECT_EQ(world.Get<Navigations::FollowToTarget>(enemy).TargetEntity,
                  world.Get<Enemies::EnemyAttackTarget>(enemy).TargetEntity);
        farChosen += world.Get<Navigations::FollowToTarget>(enemy).TargetEntity == far ? 1 : 0;
    }
    // With 400 draws at 0.75 the standard deviation is about 0.022, so 0.07 leaves a little over
    // three of them on either side: 272 to 328 choices of the far target pass.
    EXPECT_NEAR(static_cast<double>(farChosen) / draws, 0.75, 0.07);
    EXPECT_FLOAT_EQ(world.Get<Navigations::FollowToTarget>(enemy).Speed, 2.0f);
}

TEST_F(EnemyTest, AnEnemyWhoseTargetDiesChoosesAnother) {
    WriteEnemies();
    Build();
    const Entity first = MakeTarget({3.0f, 0.0f, 0.0f}, TargetPriority::Normal, "First");
    const Entity enemy = SpawnEnemy({0.0f, 0.0f, 0.0f});
    Step(kFrame);
    ASSERT_EQ(world.Get<Navigations::FollowToTarget>(enemy).TargetEntity, first);
    // Made after the first choice, so that choice could fall on nothing but the first target.
    const Entity second = MakeTarget({-3.0f, 0.0f, 0.0f}, TargetPriority::Normal, "Second");
    // The death is set up by hand: the mark makes the enemy let go, and without TargetForEnemy the
    // dead target cannot be drawn again.
    world.Add<Health::IsDead>(first);
    world.Del<Enemies::TargetForEnemy>(first);
    Step(kFrame);  // dropped
    Step(kFrame);  // chosen again
    ASSERT_TRUE(world.Has<Navigations::FollowToTarget>(enemy));
    EXPECT_EQ(world.Get<Navigations::FollowToTarget>(enemy).TargetEntity, second);
}

struct StrikeCase {
    const char* name;
    float distance;     // to the target
    float attackSpeed;  // blows a second
    float seconds;
    int blows;

    friend void PrintTo(const StrikeCase& row, std::ostream* os) { *os << row.name; }
};

// Runs one enemy against one standing target for each row and counts blows by the health lost.
class StrikeTest : public EnemyTest, public ::testing::WithParamInterface<StrikeCase> {};

// Reach 1 plus a tolerance of 0.25; the rhythm restarts whether or not a blow lands.
TEST_P(StrikeTest, BlowsLandAtTheRhythmWithinReach) {
    const StrikeCase& row = GetParam();
    EnemyTuning tuning;
    tuning.attackSpeed = row.attackSpeed;
    tuning.damage = 10;
    WriteEnemies(tuning);
    Build();
    const Entity target = MakeTarget({row.distance, 0.0f, 0.0f}, TargetPriority::Normal);
    // Removed before the enemy is spawned, so the search never picks this target and never sends
    // the enemy walking to it, which would change the distance under test.
    world.Del<Enemies::TargetForEnemy>(target);  // no choosing: this enemy is put on it
    const Entity enemy = SpawnEnemy({0.0f, 0.0f, 0.0f});
    Engage(enemy, target);
    RunFor(row.seconds);
    // At 10 damage a blow the lost health gives the number of blows. In the first row 4.1 s holds
    // two full reloads of 2 s, so 80 is left; the extra 0.1 s keeps frame rounding from losing the
    // last blow.
    EXPECT_FLOAT_EQ(HealthOfTarget(target), 100.0f - 10.0f * static_cast<float>(row.blows));
}

INSTANTIATE_TEST_SUITE_P(Reach, StrikeTest,
                         ::testing::Values(StrikeCase{"EveryTwoSeconds", 1.0f, 0.5f, 4.1f, 2},
                                           StrikeCase{"JustWithinReach", 1.2f, 1.0f, 3.1f, 3},
                                           StrikeCase{"JustOutOfReach", 1.3f, 1.0f, 3.1f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The modifier comes with the hit and the time from the enemy's tuning; a knock-back is expected
// only when both are above zero.
struct HitCase {
    const char* name;
    float pushBackMod;
    float pushBackTime;
    bool knockedBack;

    friend void PrintTo(const HitCase& row, std::ostream* os) { *os << row.name; }
};

class HitTest : public EnemyTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, AHitDealsItsDamageAndKnocksBackOnlyWhenBothSay) {
    const HitCase& row = GetParam();
    EnemyTuning tuning;
    tuning.pushBackTime = row.pushBackTime;
    tuning.pushBackForce = 5.0f;
    WriteEnemies(tuning);
    Build();
    const Entity enemy = SpawnEnemy({0.0f, 0.0f, 0.0f});
    platform::Transform& transform =
        world.Get<Modules::Core::SceneView>(enemy).SceneObject->GetTransform();
    // Facing +z makes backwards -z, so the distance moved is taken as the old z minus the new one
    // and comes out positive. No target is made, so no walking mixes into it.
    transform.SetForward({0.0f, 0.0f, 1.0f});
    const glm::vec3 before = transform.Position();
    // The first value is the damage and the second the push-back modifier. 12 damage leaves 18, so
    // this enemy starts with 30.
    world.Add<Modules::MV::Shooting::HittedTag>(enemy) = {12.0f, row.pushBackMod};
    Step(kFrame);
    EXPECT_FLOAT_EQ(world.Get<Health::Health>(enemy).CurrentValue(), 18.0f);
    EXPECT_FALSE(world.Has<Modules::MV::Shooting::HittedTag>(enemy));
    EXPECT_EQ(world.Has<Modules::MV::Shooting::PushBackTag>(enemy), row.knockedBack);
    // Longer than the longest knock-back here, 0.2 s, so the push is over when the position is
    // read.
    RunFor(0.5f);
    const float moved = before.z - transform.Position().z;
    if (row.knockedBack) {
        // Modifier times force times time: 1 * 5 * 0.2 = 1 unit back.
        EXPECT_NEAR(moved, row.pushBackMod * 5.0f * row.pushBackTime, 0.3f) << "backwards";
        EXPECT_FALSE(world.Has<Modules::MV::Shooting::PushBackTag>(enemy)) << "over";
    } else {
        EXPECT_LT(std::abs(moved), 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Hits, HitTest,
                         ::testing::Values(HitCase{"KnockedBack", 1.0f, 0.2f, true},
                                           HitCase{"NoPushBackInTheHit", 0.0f, 0.2f, false},
                                           HitCase{"NoKnockBackTime", 1.0f, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture's walkable ground ends 20 from the origin on every side (a level's fence).
struct PlaceCase {
    // The limits are pairs of x and z, so their y member holds a z.
    const char* name;
    glm::vec3 asked;
    glm::vec2 low;  // where on the ground (x, z) the enemy appears
    glm::vec2 high;

    friend void PrintTo(const PlaceCase& row, std::ostream* os) { *os << row.name; }
};

class SpawnPlaceTest : public EnemyTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SpawnPlaceTest, AnEnemyAppearsWhereAskedOrAtTheNearestWalkableGround) {
    const PlaceCase& row = GetParam();
    WriteEnemies();
    Build();
    const glm::vec3 at = PositionOf(SpawnEnemy(row.asked));
    EXPECT_GE(at.x, row.low.x);
    EXPECT_LE(at.x, row.high.x);
    EXPECT_GE(at.z, row.low.y);
    EXPECT_LE(at.z, row.high.y);
}

// Outside the ground, a coordinate beyond the edge is pulled to it and one within range is kept:
// (24, 2) may land at x from 19 to 20 but has to stay near z = 2. At the corner both are pulled
// in.
INSTANTIATE_TEST_SUITE_P(
    Places, SpawnPlaceTest,
    ::testing::Values(PlaceCase{"OnTheGround", {5, 0, -3}, {4.99f, -3.01f}, {5.01f, -2.99f}},
                      PlaceCase{"BeyondTheEastEdge", {24, 0, 2}, {19, 1.9f}, {20, 2.1f}},
                      PlaceCase{"BeyondACorner", {23, 0, -23}, {19, -20}, {20, -19}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, AKnockBackSlidesAlongTheEdgeOfTheWalkableGroundInsteadOfLeavingIt) {
    EnemyTuning tuning;
    tuning.pushBackTime = 2.0f;
    tuning.pushBackForce = 6.0f;  // 12 units back, from 2 inside the edge
    WriteEnemies(tuning);
    Build();
    const Entity enemy = SpawnEnemy({0.0f, 0.0f, 18.0f});
    platform::Transform& transform =
        world.Get<Modules::Core::SceneView>(enemy).SceneObject->GetTransform();
    transform.SetForward(glm::normalize(glm::vec3(-1.0f, 0.0f, -1.0f)));  // pushed north-east
    world.Add<Modules::MV::Shooting::HittedTag>(enemy) = {1.0f, 1.0f};
    // Stops before the 2 s push ends. At 6 units a second 1.5 s gives 9 units, of which the
    // diagonal puts about 6.36 on each axis: z has room for only 2, while x must still get past 6.
    RunFor(1.5f);
    const glm::vec3 at = transform.Position();
    EXPECT_LE(at.z, 20.0f) << "held at the northern edge";
    EXPECT_GT(at.z, 19.0f);
    EXPECT_GT(at.x, 6.0f) << "sliding east along it";
    EXPECT_TRUE(AgentOf(enemy).IsOnMesh()) << "and still walking on the mesh";
}

TEST_F(EnemyTest, ADeadEnemyCountsOnceFallsAndGoesFourSecondsLaterAfterItsEffect) {
    WriteEnemies();
    Build();
    const Entity waveEntity = world.NewEntity();
    Enemies::Wave& wave = world.Add<Enemies::Wave>(waveEntity);
    // One kill out of five leaves the wave unfinished, and the long delay below keeps its own
    // enemies from appearing, so the count can come from this enemy alone.
    wave.EnemiesTotalCount = 5;
    wave.Waves.resize(1);
    wave.Waves[0].delayStart = 1000.0f;  // its groups come later
    world.Add<Enemies::WaveRunningTag>(waveEntity);
    const Entity enemy = SpawnEnemy({2.0f, 0.0f, 2.0f});
    // Position and facing are noted before the death, since the effect's place is worked out from
    // them.
    const glm::vec3 body =
        world.Get<Modules::Core::SceneView>(enemy).SceneObject->GetTransform().Position();
    const glm::vec3 forward =
        world.Get<Modules::Core::SceneView>(enemy).SceneObject->GetTransform().Forward();
    world.Get<Health::Health>(enemy).SetCurrentValue(0.0f);
    Step(kFrame);  // marked dead
    Step(kFrame);  // its death handled
    // The enemy stays dead for many frames here, so a kill counted per frame would show as more
    // than 1.
    RunFor(1.0f);
    EXPECT_EQ(world.Get<Enemies::Wave>(waveEntity).EnemiesKilledCount, 1) << "counted once";
    EXPECT_FALSE(world.Get<Navigations::Navigation>(enemy).Agent->Enabled());
    // An ASSERT, because the next statement takes the first entity of the pool and needs it to
    // exist.
    ASSERT_EQ(Count<Modules::MV::Vfx::VfxShowSignal>(), 1u);
    const auto& effect = world.Get<Modules::MV::Vfx::VfxShowSignal>(
        world.GetPool<Modules::MV::Vfx::VfxShowSignal>().Entities()[0]);
    EXPECT_FLOAT_EQ(effect.Delay, 3.9f);
    // The effect belongs 0.4 above the body and one unit ahead of it.
    EXPECT_NEAR(glm::distance(effect.Position, body + glm::vec3(0, 0.4f, 0) + forward), 0.0f,
                1e-3f);
    EXPECT_EQ(effect.Template.address, "templates/vfx");
    // About 3.8 s after the death was handled, just short of the 4 s; the 0.4 s further down goes
    // past it to about 4.2. The effect's delay of 3.9 falls in between, just before the body goes.
    RunFor(2.8f);
    EXPECT_TRUE(world.IsAlive(enemy)) << "the body lies for 4 s";
    RunFor(0.4f);
    EXPECT_FALSE(world.IsAlive(enemy));
}

}  // namespace
}  // namespace combat_tests
