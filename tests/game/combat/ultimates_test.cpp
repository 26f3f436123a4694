// Area attacks and instant ultimates over a small fight: which enemies an area hits (the rim
// included), what it adds to their hits and pushes, the slow motion of an aim and its way back,
// and the heal of the player and the living allies.
#include <gtest/gtest.h>

#include "platform/settings/comfort_settings.h"

#include <ostream>
#include <vector>

#include "fight_fixture.h"
#include "game/combat/attack_areas/attack_area_aim_processing.h"
#include "game/combat/attack_areas/attack_area_components.h"
#include "game/combat/attack_areas/attack_area_shot_processing.h"
#include "game/combat/attack_areas/attack_area_visual.h"
#include "game/combat/attack_areas/can_attack_area_component.h"
#include "game/combat/ultimates/all_allies_ultimate_processing.h"
#include "game/combat/ultimates/ultimate_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "game/combat/ultimates/ultimate_ui_processing.h"
#include "platform/app/time.h"
#include "platform/render/render_components.h"

namespace combat_tests {
namespace {

namespace AttackAreas = Modules::MV::Shooting::AttackAreas;
namespace Ultimates = Modules::MV::Ultimates;
using Ultimates::AttackAreaType;
using Ultimates::UltimateType;

// Runs a second system group, the ultimates', after the fight's group on the same world, config,
// time and progress. Tests send signals or place them on an owner, step both groups and read the
// outcome from components, health, the marker and the global time scale. A landing leaves its
// damage and push as tags on the enemy, and the fight's group turns them into lost health and
// movement on its next run, so a landing needs one more step before health shows it. MakeAreaOwner
// has to come before PointAt and before any use of the marker, because it fills the pointers they
// go through.
class UltimatesTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        WriteEnemies();
        Build();
        ultimates = std::make_unique<platform::ecs::Systems>(world, "Ultimates");
        ultimates->Add<AttackAreas::AttackAreaAimProcessing>()
            .Add<AttackAreas::AttackAreaShotProcessing>()
            .Add<Ultimates::UltimateUIProcessing>()
            .Add<Ultimates::AllAlliesUltimateProcessing>()
            .OneFrame<Ultimates::AttackAreaAimSignal>()
            .OneFrame<Ultimates::AttackAreaAimedSignal>()
            .OneFrame<Ultimates::AttackAreaShotSignal>()
            .OneFrame<Ultimates::UltimateEffectOnAlliesSignal>();
        ultimates->Inject(config).Inject(time).Inject(*progress);
        ultimates->Init();
    }
    void TearDown() override {
        // The group works on the world and the progress of the base fixture, so it is ended before
        // the base takes those down.
        ultimates->Destroy();
        ultimates.reset();
        FightFixture::TearDown();
    }
    // The fight's systems, then the ultimates'; hits are taken in the next frame's run.
    void StepAll(float dt = kFrame) {
        Step(dt);
        ultimates->Run();
    }
    void RunAllFor(float seconds) {
        // The limit lies half a frame short so that rounding in the summed t cannot add or drop a
        // step. If seconds is 12 frames long, the limit is 11.5 frames, t runs from 0 to 11 frames
        // and 12 steps are made.
        for (float t = 0.0f; t < seconds - kFrame * 0.5f; t += kFrame) {
            StepAll();
        }
    }
    // The tag sits on an entity of its own. An aim signal is ignored while no such tag exists, so
    // tests that aim call this first.
    void StartWave() { world.Add<Enemies::WaveRunningTag>(world.NewEntity()); }

    // An owner of a circle area with its marker, aimed through a camera high above the origin
    // looking straight down.
    Entity MakeAreaOwner(AttackAreaType type, float radius, float damage) {
        area = std::make_shared<AttackAreas::AttackAreaConfig>();
        area->DamageRadius = radius;
        area->AttackAreaType = type;
        ultimate = std::make_shared<Ultimates::UltimateConfig>();
        ultimate->UltimateType = UltimateType::Player;
        ultimate->DamageValue = damage;
        // The release of an aim copies this into the owner's ReloadCountdown, where the
        // aimed-attack test reads 5 again.
        ultimate->ReloadTime = 5.0f;
        ultimate->RequiresAiming = true;
        ultimate->AttackAreaConfig = {"area", area};

        platform::SceneObject& eye = AddObject("Camera");
        eye.GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
        // A quarter turn about x takes +z to -y, so the view axis meets the ground at the origin
        // and ground points near it have a usable screen position.
        eye.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        camera = &eye.AddComponent<platform::Camera>();

        platform::SceneObject& owner = AddObject("Owner");
        platform::SceneObject& marker =
            owner.AddChild(std::make_unique<platform::SceneObject>("Marker"));
        marker.SetActive(false);  // hidden until aimed, as in the game's marker
        platform::SceneObject& mask =
            marker.AddChild(std::make_unique<platform::SceneObject>("Mask"));
        visual = &marker.AddComponent<AttackAreas::AttackAreaVisual>();
        visual->_mask = platform::Ref<platform::SceneObject>(&mask);
        view = &owner.AddComponent<AttackAreas::CanAttackAreaComponent>();
        view->_config = {"ultimate", ultimate};
        view->_attackAreaVisual = platform::Ref<AttackAreas::AttackAreaVisual>(visual);
        const Entity entity = world.NewEntity();
        // The same type that Send writes into its signals; an ultimate's signal is matched to its
        // owner by this type.
        world.Add<Ultimates::UltimateOwner>(entity).UltimateType = UltimateType::Player;
        // Called once the config and the marker reference are set. It gives the entity the
        // AttackArea component that tests fetch right afterwards, without a system having run.
        view->EntityInit(entity, world, true);
        return entity;
    }
    // Works backwards from the wanted ground point to the screen, so a test can state its aim in
    // world units. The move is queued, so the marker follows only after a further step.
    void PointAt(const glm::vec3& ground) {
        const glm::vec3 screen = camera->WorldToScreenPoint(ground);
        Run().GetInput().Queue({platform::PointerEvent::Type::Move, {screen.x, screen.y}});
    }
    // Puts the signal on a fresh entity, to be matched by type. Signal needs an UltimateType
    // field. The shot signal goes another way: tests add it to the attacking entity itself.
    template <class Signal>
    void Send() {
        world.Add<Signal>(world.NewEntity()).UltimateType = UltimateType::Player;
    }
    float HealthOfEnemy(Entity enemy) { return world.Get<Health::Health>(enemy).CurrentValue(); }

    std::unique_ptr<platform::ecs::Systems> ultimates;
    std::shared_ptr<AttackAreas::AttackAreaConfig> area;
    std::shared_ptr<Ultimates::UltimateConfig> ultimate;
    // These three point into components owned by scene objects; they are null until MakeAreaOwner
    // has run, and a second call would redirect them to the newer owner.
    platform::Camera* camera = nullptr;
    AttackAreas::AttackAreaVisual* visual = nullptr;
    AttackAreas::CanAttackAreaComponent* view = nullptr;
};

// Pivot and direction are written straight into the AttackArea, in place of an aim; hit is the
// outcome expected for a radius of 2. Circle rows leave the direction zero, as their area is
// centred on the pivot.
struct AreaCase {
    const char* name;
    AttackAreaType type;
    glm::vec3 pivot;
    glm::vec3 direction;
    glm::vec3 enemy;
    bool hit;
    // Lets the test framework print the row's name instead of its raw bytes.
    friend void PrintTo(const AreaCase& row, std::ostream* os) { *os << row.name; }
};

// Radius 2 everywhere. A circle is centred on the aimed point; a cone's circle lies ahead of its
// owner, its near edge 0.6 in front of it.
const AreaCase kAreaCases[] = {
    {"CircleInside", AttackAreaType::Circle, {3, 0, 1}, {0, 0, 0}, {4.9f, 0, 1}, true},
    {"CircleOnTheRim", AttackAreaType::Circle, {3, 0, 1}, {0, 0, 0}, {3, 0, 3}, true},
    {"CircleJustOutside", AttackAreaType::Circle, {3, 0, 1}, {0, 0, 0}, {5.1f, 0, 1}, false},
    {"CircleIgnoresHeight", AttackAreaType::Circle, {3, 0, 1}, {0, 0, 0}, {3, 5, 2}, true},
    {"ConeFarAhead", AttackAreaType::Cone, {0, 0, 0}, {1, 0, 0}, {4.5f, 0, 0}, true},
    {"ConeFarRim", AttackAreaType::Cone, {0, 0, 0}, {1, 0, 0}, {4.6f, 0, 0}, true},
    {"ConeNearRim", AttackAreaType::Cone, {0, 0, 0}, {1, 0, 0}, {0.6f, 0, 0}, true},
    {"ConeTooClose", AttackAreaType::Cone, {0, 0, 0}, {1, 0, 0}, {0.5f, 0, 0}, false},
    {"ConeBehind", AttackAreaType::Cone, {0, 0, 0}, {1, 0, 0}, {-2, 0, 0}, false},
    {"ConeAimUsesOnlyTheGround", AttackAreaType::Cone, {0, 0, 0}, {3, 7, 0}, {2.6f, 0, 1.9f}, true},
};

// A cone's centre lies 0.6 + 2 = 2.6 along the direction, so straight ahead it reaches from 0.6 to
// 4.6, both included. In the last row the direction {3, 7, 0} flattens to +x, the centre is {2.6,
// 0, 0} and the enemy is 1.9 from it, a hit. With its height counted the direction would point
// mostly upwards.
class AreaHitTest : public UltimatesTest, public ::testing::WithParamInterface<AreaCase> {};

// The landing adds the area's damage to the enemy's hit of the frame; it is taken on the next
// run of the fight's systems.
TEST_P(AreaHitTest, AnAreaHitsExactlyTheLivingEnemiesInsideItsCircleRimIncluded) {
    const AreaCase& row = GetParam();
    const Entity owner = MakeAreaOwner(row.type, 2.0f, 12.0f);
    const Entity enemy = SpawnEnemy(row.enemy);
    auto& attack = world.Get<AttackAreas::AttackArea>(owner);
    attack.Pivot = row.pivot;
    attack.Direction = row.direction;
    world.Add<Ultimates::AttackAreaShotSignal>(owner);
    // Health is compared with its value before the landing, so the test does not depend on how
    // much the spawned enemy starts with.
    const float before = HealthOfEnemy(enemy);
    StepAll();
    StepAll();
    EXPECT_FLOAT_EQ(HealthOfEnemy(enemy), row.hit ? before - 12.0f : before);
    // The same row is put to the geometry alone. If this holds and the health check fails, the
    // fault lies in the signal or damage path and not in the shape.
    EXPECT_EQ(
        AttackAreas::AttackAreaShotProcessing::IsInArea(row.pivot, row.direction, 2.0f, row.enemy),
        row.hit);
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Shapes, AreaHitTest, ::testing::ValuesIn(kAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UltimatesTest, TwoLandingsOnOneEnemyAddTheirDamageAndTheirPushesAndTheDeadAreLeftAlone) {
    const Entity first = MakeAreaOwner(AttackAreaType::Circle, 2.0f, 5.0f);
    // The second attacker is a bare entity without an UltimateOwner: a shot signal next to an
    // AttackArea is enough for a landing.
    const Entity second = world.NewEntity();
    // A copy: adding to the pool may move the first owner's component.
    const AttackAreas::AttackArea copied = world.Get<AttackAreas::AttackArea>(first);
    world.Add<AttackAreas::AttackArea>(second) = copied;
    for (Entity owner : {first, second}) {
        auto& attack = world.Get<AttackAreas::AttackArea>(owner);
        // Both landings carry the same push, so the sums are easy to read: damage 5 + 5 = 10,
        // force 3 + 3 = 6, time 0.25 + 0.25 = 0.5.
        attack.DebuffType = Ultimates::DeBuffType::Push;
        attack.DeBuffValue = 3.0f;
        attack.DeBuffDuration = 0.25f;
    }
    const Entity enemy = SpawnEnemy({0.5f, 0, 0});
    const Entity dead = SpawnEnemy({-0.5f, 0, 0});
    // Only the tag is added and the health stays as spawned, so it is the tag that keeps this
    // enemy out of the landing.
    world.Add<Health::IsDead>(dead);
    world.Add<Ultimates::AttackAreaShotSignal>(first);
    world.Add<Ultimates::AttackAreaShotSignal>(second);
    ultimates->Run();  // the landing alone: the hits wait for the fight's systems
    ASSERT_TRUE(world.Has<Modules::MV::Shooting::HittedTag>(enemy));
    EXPECT_FLOAT_EQ(world.Get<Modules::MV::Shooting::HittedTag>(enemy).Damage, 10.0f);
    ASSERT_TRUE(world.Has<Modules::MV::Shooting::PushBackTag>(enemy));
    EXPECT_FLOAT_EQ(world.Get<Modules::MV::Shooting::PushBackTag>(enemy).ForceValue, 6.0f);
    EXPECT_FLOAT_EQ(world.Get<Modules::MV::Shooting::PushBackTag>(enemy).Time, 0.5f);
    EXPECT_FALSE(world.Has<Modules::MV::Shooting::HittedTag>(dead));

    platform::Transform& transform =
        world.Get<Modules::Core::SceneView>(enemy).SceneObject->GetTransform();
    transform.SetForward({-1.0f, 0.0f, 0.0f});  // facing the owner: pushed away from it
    const float startX = transform.Position().x;
    RunAllFor(0.6f);
    // The whole push would cover 6 x 0.5 = 3 units; asking for more than 2 leaves room for the
    // steps in which it starts and stops. The 0.6 s run outlasts the push, so its tag must be gone
    // as well.
    EXPECT_GT(transform.Position().x, startX + 2.0f) << "6 units a second for half a second";
    EXPECT_FALSE(world.Has<Modules::MV::Shooting::PushBackTag>(enemy)) << "and then it ends";
}

// The whole aim: slow motion eases in, the marker follows the finger, the release brings the
// time back and the attack lands 0.4 s of real time later where the finger was lifted.
TEST_F(UltimatesTest, AnAimedAttackInSlowMotionLandsWhereTheFingerWasLifted) {
    const Entity owner = MakeAreaOwner(AttackAreaType::Circle, 2.0f, 20.0f);
    // The finger will be lifted at z = 6: this enemy is then 1 unit from the centre and the other
    // 2.5, on either side of the radius of 2.
    const Entity inside = SpawnEnemy({6.0f, 0, 5.0f});
    const Entity outside = SpawnEnemy({6.0f, 0, 8.5f});
    StartWave();
    Send<Ultimates::AttackAreaAimSignal>();
    StepAll();
    EXPECT_TRUE(world.Has<AttackAreas::AttackAreaAimTag>(owner));
    EXPECT_TRUE(visual->GetObject().ActiveSelf()) << "the marker shows";
    EXPECT_FLOAT_EQ(visual->GetObject().GetTransform().LocalScale().x, 1.0f) << "radius 2 x 0.5";
    RunAllFor(0.6f);
    EXPECT_NEAR(platform::Time::TimeScale(), 0.1f, 1e-4f) << "slowed down after 0.4 s";

    // The pointer moves only after the slow motion is complete, so this also shows that the marker
    // keeps up while the game runs at a tenth of its speed.
    PointAt({6.0f, 0, 6.0f});
    RunAllFor(0.3f);
    const glm::vec3 marker = visual->GetObject().GetTransform().Position();
    EXPECT_NEAR(marker.x, 6.0f, 0.05f) << "the marker is under the finger";
    EXPECT_NEAR(marker.z, 6.0f, 0.05f);

    const float before = HealthOfEnemy(inside);
    Send<Ultimates::AttackAreaAimedSignal>();
    StepAll();
    EXPECT_FALSE(world.Has<AttackAreas::AttackAreaAimTag>(owner));
    // The reload starts with the release and not with the landing; read in the same step, it is
    // still the full 5 s.
    EXPECT_FLOAT_EQ(world.Get<AttackAreas::AttackArea>(owner).ReloadCountdown, 5.0f);
    RunAllFor(0.2f);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f) << "eased back in 0.1 s";
    EXPECT_FLOAT_EQ(HealthOfEnemy(inside), before) << "still charging";
    // With the 0.2 s before it this makes 0.6 s since the release, past the 0.4 s charge.
    RunAllFor(0.4f);
    EXPECT_FLOAT_EQ(HealthOfEnemy(inside), before - 20.0f);
    EXPECT_FLOAT_EQ(HealthOfEnemy(outside), before);
}

TEST_F(UltimatesTest, WithReducedMotionTheAimSlowsTheGameLessAndSooner) {
    MakeAreaOwner(AttackAreaType::Circle, 2.0f, 20.0f);
    // The setting is global to the process and has to be in place before the aim begins.
    platform::ComfortSettings::Edit().reducedMotion = true;
    StartWave();
    Send<Ultimates::AttackAreaAimSignal>();
    StepAll();
    // Long enough for the 0.2 s ease of reduced motion but too short for the usual 0.4 s one, so
    // the check covers both the depth and the pace.
    RunAllFor(0.25f);
    EXPECT_NEAR(platform::Time::TimeScale(), 0.5f, 1e-4f) << "half speed, reached in 0.2 s";
    Send<Ultimates::AttackAreaAimedSignal>();
    StepAll();
    RunAllFor(0.2f);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    // Put back for the tests that follow in this process. The checks above are EXPECTs, so a
    // failed one still reaches this line.
    platform::ComfortSettings::Edit().reducedMotion = false;
}

TEST_F(UltimatesTest, AnAimWhileNoWaveRunsIsIgnored) {
    const Entity owner = MakeAreaOwner(AttackAreaType::Circle, 2.0f, 20.0f);
    Send<Ultimates::AttackAreaAimSignal>();
    // Longer than the 0.4 s ease, so a slow-down that began late would show as well.
    RunAllFor(0.6f);
    EXPECT_FALSE(world.Has<AttackAreas::AttackAreaAimTag>(owner));
    EXPECT_FALSE(visual->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
}

// However the aim ends without a release, the game is back at full speed a moment later and
// nothing lands.
struct EndCase {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. It takes the base
    // fixture, since AimEndTest is declared further down.
    void (*end)(UltimatesTest&, Entity player);
    friend void PrintTo(const EndCase& row, std::ostream* os) { *os << row.name; }
};

// The actions are public so that the lambdas of the table, which stand outside the class, can call
// them. Their downcast holds because the one test using the table is a TEST_P of this very class.
class AimEndTest : public UltimatesTest, public ::testing::WithParamInterface<EndCase> {
public:
    // This signal carries no ultimate type, so it does not go through Send.
    void Hide() { world.Add<Ultimates::UltimateViewHideSignal>(world.NewEntity()); }
    void Cancel() { Send<Ultimates::AttackAreaAimCancelSignal>(); }
    // Sets the value to zero and adds no IsDead tag; noticing the death is left to the systems.
    void Kill(Entity player) { HealthOf(player).SetCurrentValue(0.0f); }
};

const EndCase kEndCases[] = {
    {"GivenUp", [](UltimatesTest& test, Entity) { static_cast<AimEndTest&>(test).Cancel(); }},
    {"WaveEnded", [](UltimatesTest& test, Entity) { static_cast<AimEndTest&>(test).Hide(); }},
    {"PlayerDied",
     [](UltimatesTest& test, Entity player) { static_cast<AimEndTest&>(test).Kill(player); }},
};

TEST_P(AimEndTest, SlowMotionEasesBackToOneAndTheMarkerGoes) {
    const Entity player = MakePlayer({0, 0, -6});
    const Entity owner = MakeAreaOwner(AttackAreaType::Circle, 2.0f, 20.0f);
    const Entity enemy = SpawnEnemy({0, 0, 0});
    StartWave();
    Send<Ultimates::AttackAreaAimSignal>();
    // Half of the 0.4 s ease, so each ending interrupts a time scale that is still moving.
    RunAllFor(0.2f);
    const float halfway = platform::Time::TimeScale();
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.1f) << "easing in, not jumping";
    GetParam().end(*this, player);
    StepAll();
    StepAll();
    EXPECT_FALSE(world.Has<AttackAreas::AttackAreaAimTag>(owner));
    EXPECT_FALSE(visual->GetObject().ActiveSelf());
    RunAllFor(0.2f);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
    const float before = HealthOfEnemy(enemy);
    // Longer than the 0.4 s charge of a released attack, so a landing that was wrongly started
    // would have arrived by now.
    RunAllFor(0.6f);
    EXPECT_FLOAT_EQ(HealthOfEnemy(enemy), before) << "nothing landed";
}

INSTANTIATE_TEST_SUITE_P(Ends, AimEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A heal of 20 from a -20 instant: the hurt come up by 20, none above their maximum, the dead
// stay down; only the owner of the ultimate's type casts it.
TEST_F(UltimatesTest, AnInstantHealRaisesThePlayerAndLivingAlliesByItsAmountUpToTheirMaximum) {
    const Entity player = MakePlayer();
    const Entity hurt = MakeAssistant({2, 0, 0}, "Hurt");
    const Entity nearlyFull = MakeAssistant({-2, 0, 0}, "NearlyFull");
    const Entity fallen = MakeAssistant({0, 0, 2}, "Fallen");
    world.Add<Ultimates::UltimateOwner>(hurt).UltimateType = UltimateType::Lilith;
    const float max = HealthOf(hurt).MaxValue;
    // The hurt ally goes from 10 to 30, so a maximum above 30 keeps the cap out of that check.
    ASSERT_GT(max, 30.0f);
    HealthOf(player).SetCurrentValue(max * 0.5f);
    HealthOf(hurt).SetCurrentValue(10.0f);
    // 5 below the maximum, a heal of 20 would overshoot by 15 without the cap.
    HealthOf(nearlyFull).SetCurrentValue(max - 5.0f);
    HealthOf(fallen).SetCurrentValue(0.0f);
    world.Add<Health::IsDead>(fallen);

    auto cast = [&](UltimateType type) {
        auto& signal = world.Add<Ultimates::UltimateEffectOnAlliesSignal>(world.NewEntity());
        signal.DamageValue = -20.0f;
        signal.UltimateType = type;
        // The heal changes health within this run, so the fight's group need not step between a
        // cast and its checks.
        ultimates->Run();
    };
    cast(UltimateType::Agnesa);  // nobody owns it
    EXPECT_FLOAT_EQ(HealthOf(hurt).CurrentValue(), 10.0f);
    cast(UltimateType::Lilith);
    EXPECT_FLOAT_EQ(HealthOf(player).CurrentValue(), HealthOf(player).MaxValue * 0.5f + 20.0f);
    EXPECT_FLOAT_EQ(HealthOf(hurt).CurrentValue(), 30.0f);
    EXPECT_FLOAT_EQ(HealthOf(nearlyFull).CurrentValue(), max) << "never above the maximum";
    EXPECT_FLOAT_EQ(HealthOf(fallen).CurrentValue(), 0.0f) << "the dead are not raised";
}

}  // namespace
}  // namespace combat_tests
