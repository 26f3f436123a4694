// The dark: leaving every open light by the warning distance starts the countdown, coming back
// inside a light ends it, and staying out starts the fight with its jumping enemies and the
// spawners near the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/level_loading/level_components.h"
#include "fight_fixture.h"
#include "game/unlockable_zones/light_component.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "game/unlockable_zones/zone_unlock_progress_component.h"
#include "platform/log/log.h"

namespace combat_tests {
namespace {

// Plays the danger of the dark on the fight's systems with a countdown of 8 s and a warning
// distance of 4. Tests move the player's body, step the world and read the state from two
// components on the player: UnsafeZone, which holds the countdown, and UnsafeZoneFightStarted,
// which marks the fight and counts its kills. When the countdown runs out, the fight holds the
// player in place and leaves spawn requests in the world. Each test calls Build itself, so lights
// can be added before or after it, and a test that needs the first look at a certain place spends
// one step beforehand.
class UnsafeZoneTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        playerConfig->_timeSpentInUnsafeZone = 8.0f;
        playerConfig->_warningDistanceUnsafeZone = 4.0f;
        WriteEnemies();
    }
    // An open zone whose light of `radius` is centred at `at`.
    void AddOpenLight(const glm::vec3& at, float radius) {
        platform::SceneObject& object = AddObject("Zone");
        object.GetTransform().SetPosition(at);
        // The progress component keeps its defaults, which count as open. The zone entity carries
        // both views, one telling that it is open and the other giving the light's radius.
        auto& progress =
            object.AddComponent<Modules::MV::UnlockableZones::ZoneUnlockProgressComponent>();
        auto& light = object.AddComponent<Modules::MV::UnlockableZones::LightComponent>();
        light._radius = radius;
        const Entity zone = world.NewEntity();
        world.Add<Modules::MV::UnlockableZones::Unlockable>(zone).View =
            platform::Ref<Modules::MV::UnlockableZones::ZoneUnlockProgressComponent>(&progress);
        world.Add<Modules::MV::UnlockableZones::LightCircle>(zone).View =
            platform::Ref<Modules::MV::UnlockableZones::LightComponent>(&light);
    }
    // Moves the fixture's body whatever entity is passed. With y and z at zero, x is the distance
    // from a light at the origin.
    void StandAt(Entity, float x) { body->GetTransform().SetPosition({x, 0.0f, 0.0f}); }
    bool Unsafe(Entity player) { return world.Has<UnsafeZones::UnsafeZone>(player); }
};

// Light radius 10, warning distance 4: out at more than 14, back in at less than 10.
TEST_F(UnsafeZoneTest, TheDangerStartsBeyondTheWarningDistanceAndEndsInsideTheLight) {
    AddOpenLight({0.0f, 0.0f, 0.0f}, 10.0f);
    Build();
    const Entity player = MakePlayer();
    struct Row {
        float x;
        bool unsafe;
    };
    // The order of the rows matters, because between 10 and 14 the answer depends on where the
    // player came from: 11 is unsafe after 14.5, while 13 is safe after 9.9.
    const Row walk[] = {{13.0f, false}, {14.5f, true},  {11.0f, true},
                        {9.9f, false},  {13.0f, false}, {14.5f, true}};
    Step(kFrame);  // the first frame of play does not look
    for (const Row& row : walk) {
        SCOPED_TRACE(row.x);
        StandAt(player, row.x);
        Step(kFrame);
        EXPECT_EQ(Unsafe(player), row.unsafe);
    }
    // The last row went out again in the step just made, so at most one frame has been taken off
    // the 8 s.
    EXPECT_NEAR(world.Get<UnsafeZones::UnsafeZone>(player).Time, 8.0f, kFrame + 1e-3f)
        << "leaving again starts the countdown from full";
}

TEST_F(UnsafeZoneTest, TheFirstFrameOfPlayDoesNotLookAndALevelWithoutOpenLightsIsSafe) {
    Build();
    const Entity player = MakePlayer();
    StandAt(player, 30.0f);
    // This also uses up the first frame, which does not look, so a single step after the light is
    // added is enough to see the danger.
    RunFor(1.0f);
    EXPECT_FALSE(Unsafe(player)) << "no open zone: never unsafe";
    AddOpenLight({0.0f, 0.0f, 0.0f}, 10.0f);
    Step(kFrame);
    EXPECT_TRUE(Unsafe(player));
}

TEST_F(UnsafeZoneTest, ReturningInTimeCancelsTheFight) {
    AddOpenLight({0.0f, 0.0f, 0.0f}, 10.0f);
    Build();
    const Entity player = MakePlayer();
    Step(kFrame);
    StandAt(player, 20.0f);
    // One second short of the countdown. With the 3 s after the return the total is 10 s, so a
    // countdown that had merely gone on would have started the fight.
    RunFor(7.0f);
    StandAt(player, 5.0f);
    RunFor(3.0f);
    EXPECT_FALSE(Unsafe(player));
    EXPECT_FALSE(world.Has<UnsafeZones::UnsafeZoneFightStarted>(player));
    // Requests and enemies are added up because a request may have turned into an enemy by the
    // time it is counted.
    EXPECT_EQ(Count<Enemies::EnemySpawnSignal>() + Count<Enemies::Enemy>(), 0u);
}

// The nine come 1.0, 1.6, ... 5.8 s after the fight starts, 2.6 to 5.6 units from the player,
// out of the ground.
TEST_F(UnsafeZoneTest, StayingOutStartsTheFightWithNineEnemiesJumpingOutAroundThePlayer) {
    AddOpenLight({0.0f, 0.0f, 0.0f}, 10.0f);
    Build();
    const Entity player = MakePlayer();
    Step(kFrame);
    StandAt(player, 20.0f);
    platform::LogCapture log;
    // The frame limit makes a fight that does not start fail the assertion below instead of
    // looping for ever. Leaving in the frame of the start catches all the requests before their
    // delays run out.
    for (int frame = 0; frame < 400 && !world.Has<UnsafeZones::UnsafeZoneFightStarted>(player);
         ++frame) {
        Step(kFrame);
    }
    ASSERT_TRUE(world.Has<UnsafeZones::UnsafeZoneFightStarted>(player));
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Time left! Fight!"), 1);
    EXPECT_EQ(Count<Player::MovingDisabled>(), 1u);
    EXPECT_EQ(
        world.Filter<Player::MovingDisabled>().Inc<Modules::Core::LevelEntityTag>().End().Count(),
        1u)
        << "the hold goes with its level, also when the level ends mid-fight";
    std::vector<float> delays;
    for (Entity request : world.GetPool<Enemies::EnemySpawnSignal>().Entities()) {
        const auto& spawn = world.Get<Enemies::EnemySpawnSignal>(request);
        delays.push_back(spawn.Delay);
        EXPECT_TRUE(spawn.Underground);
        // Measured from where StandAt left the player, not from the light.
        const float distance = glm::distance(spawn.Position, glm::vec3(20.0f, 0.0f, 0.0f));
        EXPECT_GE(distance, 2.6f - 1e-3f);
        EXPECT_LT(distance, 5.6f + 1e-3f);
    }
    // The order of the pool says nothing about the delays, so they are sorted before the k-th is
    // compared with 1.0 + 0.6k.
    std::sort(delays.begin(), delays.end());
    ASSERT_EQ(delays.size(), 9u);
    for (size_t k = 0; k < delays.size(); ++k) {
        // read after the frame that made them has already counted them down once
        EXPECT_NEAR(delays[k], 1.0f + 0.6f * static_cast<float>(k) - kFrame, 1e-3f) << k;
    }
}

struct SpawnerCase {
    float distance;
    bool spawns;
};

TEST_F(UnsafeZoneTest, SpawnersSendEnemiesOnlyBetweenEightAndTwentyUnitsAway) {
    // Both ends of the band belong to it: 8 and 20 send, 7 and 21 do not.
    const SpawnerCase cases[] = {{7.0f, false}, {8.0f, true}, {20.0f, true}, {21.0f, false}};
    // The light's centre is 40 units from the origin, well beyond 10 + 4, so the player stays in
    // the dark and the fight is not ended by the light.
    AddOpenLight({-40.0f, 0.0f, 0.0f}, 10.0f);
    Build();
    const Entity player = MakePlayer();
    // The fight is put on the player directly, which skips the countdown and the nine enemies that
    // come with a regular start.
    world.Add<UnsafeZones::UnsafeZoneFightStarted>(player);
    std::vector<Entity> spawners;
    for (const SpawnerCase& row : cases) {
        const Entity spawner = world.NewEntity();
        auto& data = world.Add<UnsafeZones::UnsafeEnemySpawner>(spawner);
        data.Position = {row.distance, 0.0f, 0.0f};
        data.EnemyTypes = {Enemies::EnemyType::EnemySlow};
        data.SpawnDelay = 1.0f;
        data.SpawnDelayCountdown = 1.0f;
        spawners.push_back(spawner);
    }
    world.Add<UnsafeZones::UnsafeZone>(player).Time = 100.0f;  // the fight is on, no new one
    RunFor(1.1f);
    for (size_t i = 0; i < spawners.size(); ++i) {
        SCOPED_TRACE(cases[i].distance);
        // A spawner inside the band reaches zero after 1 s, sends its enemy and starts again from
        // SpawnDelay; after 1.1 s about 0.9 is left.
        const float countdown =
            world.Get<UnsafeZones::UnsafeEnemySpawner>(spawners[i]).SpawnDelayCountdown;
        if (cases[i].spawns) {
            EXPECT_LT(countdown, 1.0f) << "it sent one and counts down again";
            EXPECT_GT(countdown, 0.8f);
        } else {
            EXPECT_FLOAT_EQ(countdown, 1.0f) << "outside the band it keeps its countdown";
        }
    }
    size_t requested = Count<Enemies::EnemySpawnSignal>() + Count<Enemies::Enemy>();
    EXPECT_EQ(requested, 2u) << "one each from the spawners at 8 and 20";
}

// A side that shoots well would otherwise stand frozen in the dark for good: the fight is won
// once as many enemies have fallen as rose around the player.
TEST_F(UnsafeZoneTest, TheFightInTheDarkIsWonWhenNineEnemiesHaveFallen) {
    AddOpenLight({-40.0f, 0.0f, 0.0f}, 10.0f);
    Build();
    const Entity player = MakePlayer();
    world.Add<UnsafeZones::UnsafeZone>(player).Time = 0.0f;
    world.Add<UnsafeZones::UnsafeZoneFightStarted>(player);
    // Stands in for the hold that a regular start would create, so that the win has something to
    // remove.
    world.Add<Player::MovingDisabled>(world.NewEntity());
    std::vector<Entity> enemies;
    for (int i = 0; i < 9; ++i) {
        enemies.push_back(SpawnEnemy({3.0f + static_cast<float>(i), 0.0f, 0.0f}));
    }
    platform::LogCapture log;
    // The first eight fall together and the ninth is kept back, to test the count on both sides of
    // its limit.
    for (int i = 0; i < 8; ++i) {
        world.Get<Health::Health>(enemies[static_cast<size_t>(i)]).SetCurrentValue(0.0f);
    }
    RunFor(0.5f);
    // An assertion, because the next line reads the component and needs it to exist.
    ASSERT_TRUE(world.Has<UnsafeZones::UnsafeZoneFightStarted>(player)) << "eight are not nine";
    EXPECT_EQ(world.Get<UnsafeZones::UnsafeZoneFightStarted>(player).Kills, 8);
    EXPECT_EQ(Count<Player::MovingDisabled>(), 1u);

    world.Get<Health::Health>(enemies[8]).SetCurrentValue(0.0f);
    RunFor(0.5f);
    EXPECT_FALSE(world.Has<UnsafeZones::UnsafeZoneFightStarted>(player));
    EXPECT_EQ(Count<Player::MovingDisabled>(), 0u) << "the player walks again";
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Dark fight won"), 1);
    // Still out of the light: a fresh countdown, not an instant second fight.
    ASSERT_TRUE(world.Has<UnsafeZones::UnsafeZone>(player));
    // At most the 0.5 s of the last run can have gone from a fresh 8 s, so more than 7 must be
    // left; the old countdown stood at 0.
    EXPECT_GT(world.Get<UnsafeZones::UnsafeZone>(player).Time, 7.0f);
    EXPECT_FALSE(world.Has<UnsafeZones::UnsafeZoneFightStarted>(player));
}

}  // namespace
}  // namespace combat_tests
