// Firing, reloading and bullets: what leaves the muzzle, how long it flies, what it hits.

#include "shooting_fixture.h"

namespace combat_tests {
namespace {

TEST_F(ShootingFixture, AnAimedShooterFiresWheneverItsWeaponHasReloaded) {
    BuildShooting();
    const Entity shooter = MakeShooter({0, 0, 0});
    // Enough health to outlive every shot of the run, since a shooter stops firing once its target
    // is dead.
    MakeEnemy({0, 0, 5}, 1000.0f);
    // A shot starts a reload: the time left jumps up.
    std::vector<float> shots;
    // A missing reload component counts as zero time left. The time only falls between shots, so
    // any rise marks a new one.
    float left = 0.0f;
    // 80 frames at 60 a second are about 1.33 s: room for shots near 0, 0.5 and 1.0 s but not for
    // the one at 1.5 s.
    for (int frame = 0; frame < 80; ++frame) {
        StepFrame();
        const float now = world.Has<Shooting::ShootingIsReloading>(shooter)
                              ? world.Get<Shooting::ShootingIsReloading>(shooter).TimeRemaining
                              : 0.0f;
        if (now > left) {
            shots.push_back(time.Time);
        }
        left = now;
    }
    // attackSpeed 2: the first shot at once, then every half second (within a frame).
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[0], kFrame, 1e-4f);
    // A reload ends on a frame boundary, so the gap may be off by one frame; the extra hundredth
    // absorbs float rounding.
    EXPECT_NEAR(shots[1] - shots[0], 0.5f, kFrame * 1.01f);
    EXPECT_NEAR(shots[2] - shots[1], 0.5f, kFrame * 1.01f);
}

// `expectedSeconds` is one over `attackSpeed`, divided by `reloadMod` as well when `unsafeFight`
// is set.
struct ReloadCase {
    const char* name;
    float attackSpeed;
    bool unsafeFight;
    float reloadMod;
    float expectedSeconds;
};

class ShootingReloadTest : public ShootingFixture,
                           public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ShootingReloadTest, ReloadsInOneOverTheAttackSpeedSlowedDuringUnsafeFights) {
    const ReloadCase& c = GetParam();
    SCOPED_TRACE(c.name);
    // Weapon and player config are changed before the build and before the shooter is made, as its
    // ReloadTime comes from the attack speed.
    weapon->_attackSpeed = c.attackSpeed;
    playerConfig->_weaponReloadMod = c.reloadMod;
    BuildShooting();
    if (c.unsafeFight) {
        world.Add<UnsafeZones::UnsafeZoneFightStarted>(world.NewEntity());
    }
    const Entity shooter = MakeShooter({0, 0, 0});
    // ReloadTime itself stays the same in an unsafe fight, for example 0.5 s at attack speed 2.
    // The slowdown shows only in how long the countdown takes.
    EXPECT_FLOAT_EQ(world.Get<Shooting::ShootingUnit>(shooter).ReloadTime, 1.0f / c.attackSpeed);
    // The reload is started by hand. No enemy exists, so no shot can start another one and blur
    // the measurement.
    world.Add<Shooting::ShootingIsReloading>(shooter).TimeRemaining =
        world.Get<Shooting::ShootingUnit>(shooter).ReloadTime;
    float reloaded = -1.0f;
    // 360 frames are 6 s, beyond the longest expected reload of 4 s. If the reload never ends,
    // `reloaded` keeps its -1 and the check below fails.
    for (int frame = 0; frame < 360 && reloaded < 0.0f; ++frame) {
        StepFrame();
        if (!world.Has<Shooting::ShootingIsReloading>(shooter)) {
            reloaded = time.Time;
        }
    }
    EXPECT_NEAR(reloaded, c.expectedSeconds, kFrame);
}

// At two shots a second the reload takes 0.5 s, and 0.5 / 0.5 = 1 s in a fight; at one shot a
// second with factor 0.25 it takes 1 / 0.25 = 4 s. The last row has the same factor but no fight,
// so it stays at 1 s. Tests are named by index because GoogleTest does not accept spaces in names;
// SCOPED_TRACE supplies the readable one.
INSTANTIATE_TEST_SUITE_P(
    Speeds, ShootingReloadTest,
    ::testing::Values(ReloadCase{"two shots a second", 2.0f, false, 0.5f, 0.5f},
                      ReloadCase{"the same in an unsafe-zone fight", 2.0f, true, 0.5f, 1.0f},
                      ReloadCase{"one shot a second, fight at 0.25", 1.0f, true, 0.25f, 4.0f},
                      ReloadCase{"the fight's factor only in a fight", 1.0f, false, 0.25f, 1.0f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct FlightCase {
    const char* name;
    float bulletSpeed;
    float expectedFlyTime;
};

class BulletFlightTest : public ShootingFixture,
                         public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BulletFlightTest, FliesOneOverTheSquaredSpeedWithinATenthAndFifteenSeconds) {
    const FlightCase& c = GetParam();
    SCOPED_TRACE(c.name);
    weapon->_bulletSpeed = c.bulletSpeed;
    BuildShooting();
    // A yaw of 90 degrees faces +x, so the reach is added to x alone: 1 + 6.5 = 7.5, while z stays
    // 2.
    const Entity shooter = MakeGun({1, 0, 2}, 90.0f);
    Shoot(shooter);
    // The bullet appears in the frame after the request. Its data is then read by reference with
    // no further step in between, as later steps may change or remove it.
    StepFrame();
    ASSERT_EQ(Count<Shooting::Bullet>(), 1u);
    const Entity bullet = world.GetPool<Shooting::Bullet>().Entities()[0];
    const Shooting::Bullet& flight = world.Get<Shooting::Bullet>(bullet);
    EXPECT_NEAR(flight.FlyTime, c.expectedFlyTime, 1e-4f);
    EXPECT_TRUE(flight.FriendlyBullet);
    // Towards the ground point the reach ahead of the muzzle (facing +x).
    EXPECT_NEAR(flight.TargetPosition.x, 1.0f + 6.5f, 1e-3f);
    EXPECT_NEAR(flight.TargetPosition.z, 2.0f, 1e-3f);
    EXPECT_EQ(flight.TargetPosition.y, 0.0f);
}

// Speed 2 gives 1 / 4 = 0.25 s. Speed 0.1 gives 100 s, cut to 15, and speed 10 gives 0.01 s,
// raised to 0.1. Speed 0 has no finite result and has to end at the upper limit too.
INSTANTIATE_TEST_SUITE_P(Speeds, BulletFlightTest,
                         ::testing::Values(FlightCase{"speed 2", 2.0f, 0.25f},
                                           FlightCase{"speed 0.1", 0.1f, 15.0f},
                                           FlightCase{"speed 10", 10.0f, 0.1f},
                                           FlightCase{"speed 0", 0.0f, 15.0f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ShootingFixture, ABulletFollowsTheFlightCurveAndIsGoneWhenItsTimeIsOver) {
    // Level at the muzzle's height for the first half, then down to the ground.
    weapon->_bulletFlyCurve.keys = {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    BuildShooting();
    const Entity shooter = MakeGun({0, 0, 0});
    // Raises the muzzle to 1 so that the curve has a height to come down from.
    world.Get<Shooting::ShootingUnit>(shooter).ShootPointTransform->GetTransform().SetPosition(
        {0, 1, 0});
    Shoot(shooter);
    StepFrame();
    const Entity bullet = world.GetPool<Shooting::Bullet>().Entities()[0];
    // The flight lasts one second here, so after 0.4 s the bullet has covered 0.4 of the 6.5
    // reach, which is 2.6. The tolerance of 0.15 is a little more than the 0.11 it travels in one
    // frame.
    RunFor(0.4f);
    glm::vec3 at = PositionOf(bullet);
    EXPECT_NEAR(at.y, 1.0f, 1e-3f);
    EXPECT_NEAR(at.z, 6.5f * 0.4f, 0.15f);
    // At 0.9 of the flight the curve is well into its descent; a straight line between the last
    // two keys would give 0.2. The limit of 0.5 leaves room for a smoothed curve.
    RunFor(0.5f);
    at = PositionOf(bullet);
    EXPECT_LT(at.y, 0.5f);
    EXPECT_NEAR(at.z, 6.5f * 0.9f, 0.15f);
    // 1.1 s in total, just past the end of the flight. Nothing was in the way, so running out of
    // time is what removes the bullet.
    RunFor(0.2f);
    EXPECT_FALSE(world.IsAlive(bullet));
    EXPECT_EQ(Count<Shooting::Bullet>(), 0u);
}

TEST_F(ShootingFixture, ABulletPassesThroughAnAllyAndHitsTheEnemyBehind) {
    BuildShooting();
    const Entity shooter = MakeGun({0, 0, 0});
    // The ally stands in the line of fire, nearer than the enemy, so the bullet has to cross it
    // first.
    const Entity ally = MakeAlly({0, 0, 2});
    const Entity enemy = MakeEnemy({0, 0, 4});
    Shoot(shooter);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(HealthOf(ally).CurrentValue(), 100.0f);
    EXPECT_FALSE(world.Has<Shooting::HittedTag>(ally));
    EXPECT_FLOAT_EQ(HealthOf(enemy).CurrentValue(), 90.0f);
    EXPECT_EQ(Count<Shooting::Bullet>(), 0u);
}

TEST_F(ShootingFixture, ABulletDamagesOnlyTheFirstEnemyItMeetsAndShowsItsHit) {
    BuildShooting();
    const Entity shooter = MakeGun({0, 0, 0});
    const Entity first = MakeEnemy({0, 0, 2}, 100.0f, "First");
    const Entity second = MakeEnemy({0, 0, 4}, 100.0f, "Second");
    Shoot(shooter);
    // Collected over all frames because the signal may be gone again by the end of the run. Either
    // the signal or an object named "Hit" in the scene counts as the effect.
    bool effect = false;
    for (int frame = 0; frame < 60; ++frame) {
        StepFrame();
        effect = effect || Count<Modules::MV::Vfx::VfxShowSignal>() > 0 ||
                 ActiveScene().Find("Hit") != nullptr;
    }
    EXPECT_FLOAT_EQ(HealthOf(first).CurrentValue(), 90.0f);
    EXPECT_FLOAT_EQ(HealthOf(second).CurrentValue(), 100.0f);
    EXPECT_TRUE(effect) << "the weapon's hit effect is shown where it hit";
}

TEST_F(ShootingFixture, TwoBulletsReachingAnEnemyInOneFrameDealTheDamageOfOne) {
    BuildShooting();
    // The guns stand 0.2 to either side at the same z and fire in the same frame, so both bullets
    // cover the same distance and reach the enemy together. Counting both would leave 80 health
    // instead of 90.
    const Entity left = MakeGun({-0.2f, 0, 0}, 0.0f, "Left");
    const Entity right = MakeGun({0.2f, 0, 0}, 0.0f, "Right");
    const Entity enemy = MakeEnemy({0, 0, 3});
    Shoot(left);
    Shoot(right);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(HealthOf(enemy).CurrentValue(), 90.0f);
}

TEST_F(ShootingFixture, AHitKnocksTheEnemyBackByItsForceTimesTheWeaponsMultiplier) {
    weapon->_pushBackMod = 2.0f;
    BuildShooting();
    const Entity shooter = MakeGun({0, 0, 0});
    const Entity enemy = MakeEnemy({0, 0, 3});  // facing the shooter
    Shoot(shooter);
    float force = 0.0f;
    // The force is read in the first frame that has the tag, since the tag is removed once the
    // knock-back is over.
    for (int frame = 0; frame < 60 && force == 0.0f; ++frame) {
        StepFrame();
        if (world.Has<Shooting::PushBackTag>(enemy)) {
            force = world.Get<Shooting::PushBackTag>(enemy).ForceValue;
        }
    }
    // The weapon's multiplier of 2 times the enemy's own force of 5.
    EXPECT_FLOAT_EQ(force, 2.0f * 5.0f);
    RunFor(0.5f);
    // 10 units a second for 0.2 s, backwards along its facing: away from the shooter.
    EXPECT_NEAR(PositionOf(enemy).z, 3.0f + 2.0f, 0.2f);
    EXPECT_FALSE(world.Has<Shooting::PushBackTag>(enemy));
}

TEST_F(ShootingFixture, AKnockBackNeverCarriesAnEnemyOffTheWalkableGround) {
    MakeGround();  // 40 x 40: its edge is 20 from the middle
    // A force of 4 * 5 = 20 for 0.2 s would carry the enemy 4 units, from 19.2 to 23.2 and well
    // past the edge at 20.
    weapon->_pushBackMod = 4.0f;
    BuildShooting();
    const Entity shooter = MakeGun({0, 0, 17});
    const Entity enemy = MakeEnemy({0, 0, 19.2f});  // 4 knocked back 20 a second for 0.2 s
    Shoot(shooter);
    RunFor(1.0f);
    // Asserted first, because an enemy that was missed would also still be on the ground.
    ASSERT_FLOAT_EQ(HealthOf(enemy).CurrentValue(), 90.0f) << "it was hit";
    EXPECT_LE(PositionOf(enemy).z, 20.0f);
    EXPECT_GT(PositionOf(enemy).z, 19.2f) << "it was knocked back as far as the ground goes";
}

TEST_F(ShootingFixture, ShootersStopFiringWhenTheirTargetIsDeadAndOutsideOfPlay) {
    BuildShooting(false);
    const Entity shooter = MakeShooter({0, 0, 0});
    const Entity enemy = MakeEnemy({0, 0, 3}, 100.0f);
    RunFor(0.5f);
    EXPECT_EQ(Count<Shooting::Bullet>(), 0u) << "no firing outside of play";
    // Play begins only now, with shooter and enemy already in place.
    Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
    StepFrame();
    StepFrame();
    // The reload component is the evidence that a shot was fired.
    ASSERT_TRUE(world.Has<Shooting::ShootingIsReloading>(shooter));
    HealthOf(enemy).SetCurrentValue(0.0f);
    // One second is longer than the half-second reload. Had the shooter gone on firing, a new
    // reload would have followed the first.
    RunFor(1.0f);
    EXPECT_FALSE(world.Has<Shooting::ShootingIsReloading>(shooter)) << "reloaded, and no new shot";
}

TEST_F(ShootingFixture, AnAnimatedShooterFiresAtTheShotEventOfItsAttack) {
    BuildShooting();
    const Entity shooter = MakeShooter({0, 0, 0});
    platform::SceneObject& object = *world.Get<Modules::Core::SceneView>(shooter).SceneObject;
    auto& animations = object.AddComponent<Modules::MV::Animations::UnitAnimationsComponent>();
    // The component is added after the shooter was made, so it is tied to its entity by hand.
    animations.EntityInit(shooter, world, true);
    MakeEnemy({0, 0, 4}, 1000.0f);
    StepFrame();
    StepFrame();
    // The reload starts together with the attack, not with the bullet.
    ASSERT_TRUE(world.Has<Shooting::ShootingIsReloading>(shooter));
    EXPECT_EQ(Count<Shooting::Bullet>(), 0u) << "the attack has started, the shot is pending";
    // Called directly in place of the animation's shot event, to release the pending bullet at a
    // known moment.
    animations.OnShotCallback();
    StepFrame();
    EXPECT_EQ(Count<Shooting::Bullet>(), 1u);
}

}  // namespace
}  // namespace combat_tests
