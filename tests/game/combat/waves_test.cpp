// Waves: starting when the player enters, the prespawned enemies and the groups released on
// time, completion by deaths, and the reset after the player's death.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/level_loading/level_components.h"
#include "fight_fixture.h"
#include "platform/log/log.h"

namespace combat_tests {
namespace {

// Runs the wave systems in a small fight world and checks a wave's state after chosen stretches of
// simulated time. A test builds its world, makes a player and then a wave, fakes the trigger
// contact with Enter and advances with Step or RunFor. Nothing changes at the moment of the
// contact or of a kill: the systems pick up the component or the zero health in a later step, so a
// step has to come before the check. The tests share the wave's config file and uid through
// MakeWave, which is written for a single wave per test.
class WaveTest : public FightFixture {
protected:
    // A wave at `center` with two spawn points; its config has `prespawn` slow enemies and the
    // groups given as lists of per-enemy delays.
    Entity MakeWave(const glm::vec3& center, int prespawn,
                    const std::vector<std::pair<float, std::vector<float>>>& groups) {
        // The config is put together as JSON text and loaded like a real asset, so the parsing of
        // the wave config is exercised too. The separators go in front of an element, which keeps
        // empty lists valid: with a prespawn of 0 the list becomes [].
        std::string prespawned;
        for (int i = 0; i < prespawn; ++i) {
            prespawned += std::string(i > 0 ? ", " : "") + "\"EnemySlow\"";
        }
        std::string waves;
        for (const auto& [groupDelay, delays] : groups) {
            std::string enemiesText;
            for (float delay : delays) {
                enemiesText += std::string(enemiesText.empty() ? "" : ", ") +
                               "{\"delayStart\": " + std::to_string(delay) +
                               ", \"spawnPointId\": 1, \"enemyType\": \"EnemySlow\"}";
            }
            // A group {1.0f, {0, 1}} turns into an object with its own delayStart of 1.000000 and
            // two enemies with delayStart 0.000000 and 1.000000. The outer delay belongs to the
            // group, the inner ones to the enemies in it.
            waves += std::string(waves.empty() ? "" : ", ") +
                     "{\"delayStart\": " + std::to_string(groupDelay) + ", \"enemies\": [" +
                     enemiesText + "]}";
        }
        // The file has to be written before LoadConfig reads it. The path is fixed, so a second
        // call in the same test would overwrite the first wave's config.
        dir.Write("configs/wave.json", "{\"type\": \"WaveConfig\", \"_preSpawnEnemies\": [" +
                                           prespawned + "], \"_waves\": [" + waves + "]}");
        waveConfig = Run().GetAssets().LoadConfig<Enemies::WaveConfig>("configs/wave");
        auto game = std::make_shared<Modules::MV::GameConfig>();
        // The wave's game config borrows the enemies config of the fixture, so "EnemySlow" is
        // looked up among the same enemies as in the rest of the fight.
        game->_enemiesConfig = config._enemiesConfig;
        gameConfig = game;

        platform::SceneObject& object = AddObject("Wave");
        object.GetTransform().SetPosition(center);
        auto& element = object.AddComponent<Enemies::WaveTemplate>();
        element.UID = "wave-1";
        element._waveConfig = {"configs/wave", waveConfig};
        element._gameConfig = {"configs/game", gameConfig};
        // The points are placed 4 units from the centre along x and z. They must be in the list
        // before Spawn runs at the end, because the prespawned enemies already stand there when
        // MakeWave returns.
        for (const glm::vec3& point : {center + glm::vec3(4, 0, 0), center + glm::vec3(0, 0, 4)}) {
            platform::SceneObject& spawn =
                object.AddChild(std::make_unique<platform::SceneObject>("Spawn"));
            spawn.GetTransform().SetPosition(point);
            element._spawnPoints.emplace_back(&spawn);
        }
        const Entity entity = world.NewEntity();
        element.Spawn(entity, world);
        return entity;
    }
    void Enter(Entity wave, Entity who) {
        // GetOrAdd lets a test enter a second time whether or not the earlier contact is still on
        // the wave; only the entity that touched it is replaced.
        world.GetOrAdd<Modules::Core::Triggered>(wave).Other = who;
    }
    Enemies::Wave& WaveOf(Entity entity) { return world.Get<Enemies::Wave>(entity); }
    // Collects the delays of the spawn requests still waiting. They are sorted because the pool
    // promises no useful order, and the caller matches them by index against a rising series.
    std::vector<float> RequestedDelays() {
        std::vector<float> delays;
        for (Entity request : world.GetPool<Enemies::EnemySpawnSignal>().Entities()) {
            delays.push_back(world.Get<Enemies::EnemySpawnSignal>(request).Delay);
        }
        std::sort(delays.begin(), delays.end());
        return delays;
    }
    // Only empties the health. The deaths, the wave's count and its completion follow in later
    // steps, so a caller has to step the world before checking them.
    void KillEveryEnemy() {
        for (Entity enemy : world.GetPool<Enemies::Enemy>().Entities()) {
            world.Get<Health::Health>(enemy).SetCurrentValue(0.0f);
        }
    }

    std::shared_ptr<Enemies::WaveConfig> waveConfig;
    std::shared_ptr<Modules::MV::GameConfig> gameConfig;
};

// Three prespawned enemies and groups of four and five: twelve to kill.
TEST_F(WaveTest, ThePlayerEnteringStartsTheWaveAndStopsItsMovement) {
    WriteEnemies();
    Build();
    const Entity player = MakePlayer({-10.0f, 0.0f, 0.0f});
    const Entity ally = MakeAssistant({-12.0f, 0.0f, 0.0f});
    const Entity wave =
        MakeWave({0.0f, 0.0f, 0.0f}, 3, {{1.0f, {0, 0, 0, 0}}, {5.0f, {0, 0, 0, 0, 0}}});
    EXPECT_EQ(WaveOf(wave).PreSpawnEnemies.size(), 3u);
    EXPECT_EQ(Count<Enemies::Enemy>(), 0u) << "they stand there, not bound yet";

    // The ally goes first, while the wave is still idle. After the player's entry the running tag
    // would be there anyway and the check would prove nothing.
    Enter(wave, ally);
    Step(kFrame);
    EXPECT_FALSE(world.Has<Enemies::WaveRunningTag>(wave)) << "only the player starts it";

    platform::LogCapture log;
    Enter(wave, player);
    Step(kFrame);
    ASSERT_TRUE(world.Has<Enemies::WaveRunningTag>(wave));
    // The total is known at the start, before any group is released: 3 prespawned + 4 + 5 = 12.
    EXPECT_EQ(WaveOf(wave).EnemiesTotalCount, 12);
    EXPECT_EQ(Count<Player::MovingDisabled>(), 1u);
    EXPECT_EQ(
        world.Filter<Player::MovingDisabled>().Inc<Modules::Core::LevelEntityTag>().End().Count(),
        1u)
        << "the hold goes with its level, also when the level ends mid-fight";
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Wave> Activate.Groups: 2. Enemy in wave: 12"),
              1);
    // A second contact while the wave runs must not add another hold, since a hold left over after
    // the win would keep the player standing.
    Enter(wave, player);
    Step(kFrame);
    EXPECT_EQ(Count<Player::MovingDisabled>(), 1u) << "entering again does nothing";
    // 0.6 s leaves a margin over the half second and still ends before the first group's release
    // at 1 s, so the three enemies counted can only be the prespawned ones.
    RunFor(0.6f);
    EXPECT_EQ(Count<Enemies::Enemy>(), 3u) << "the prespawned come alive within half a second";
}

// Elements with delays 0, 1 and 1 are asked for 0, 1 and 2 s after their group's release, each
// plus up to half a second.
TEST_F(WaveTest, GroupsAreReleasedOnTimeWithTheirRunningDelays) {
    WriteEnemies();
    Build();
    const Entity player = MakePlayer({-10.0f, 0.0f, 0.0f});
    const Entity wave = MakeWave({0.0f, 0.0f, 0.0f}, 0, {{1.0f, {0, 1, 1}}, {3.0f, {0}}});
    Enter(wave, player);
    Step(kFrame);
    // Stops shortly before the release at 1 s, to show that the group does not come early.
    RunFor(0.9f);
    EXPECT_EQ(WaveOf(wave).WaveCurrentIdx, 0);
    // Steps frame by frame so that the delays are read right after the release, before they have
    // run down much. The limit of ten frames makes a missing release fail at the assertion below
    // instead of looping forever.
    for (int frame = 0; frame < 10 && WaveOf(wave).WaveCurrentIdx == 0; ++frame) {
        Step(kFrame);
    }
    ASSERT_EQ(WaveOf(wave).WaveCurrentIdx, 1) << "released a second after the start";
    // The first may have come already, within its half second of jitter.
    const std::vector<float> delays = RequestedDelays();
    // A request is either still waiting or has become an enemy, so the two counts together must
    // give the group's three.
    ASSERT_EQ(delays.size() + Count<Enemies::Enemy>(), 3u);
    // If the first request was already served, two delays are left and served is 1, so the
    // remaining ones are compared with 1 and 2 instead of 0 and 1.
    const size_t served = 3 - delays.size();
    for (size_t i = 0; i < delays.size(); ++i) {
        const float expected = static_cast<float>(i + served);
        // The lower bound gives way by two frames because a delay may have run down a little since
        // the release; the upper bound is the full jitter of half a second.
        EXPECT_GE(delays[i], expected - 2 * kFrame) << i;
        EXPECT_LE(delays[i], expected + 0.5f) << i;
    }
    // Covers the second group's delay of 3 s even when it is counted from the first group's
    // release. No enemy is killed in this test, so deaths cannot have caused the release.
    RunFor(3.1f);
    EXPECT_EQ(WaveOf(wave).WaveCurrentIdx, 2) << "on time alone, not waiting for deaths";
}

TEST_F(WaveTest, AWaveWonByDeathsIsStoredAndFreesMovementAndRevivesTheAllies) {
    WriteEnemies();
    Build();
    const Entity player = MakePlayer({-10.0f, 0.0f, 0.0f});
    const Entity wave = MakeWave({0.0f, 0.0f, 0.0f}, 2, {{0.0f, {0}}});
    Enter(wave, player);
    Step(kFrame);
    // One second is longer than the jitter of up to half a second, so the two prespawned enemies
    // and the one from the group with no delay are all alive before the killing starts.
    RunFor(1.0f);
    ASSERT_EQ(Count<Enemies::Enemy>(), 3u);
    EXPECT_TRUE(world.Has<Health::HealthRestoring>(player)) << "regeneration waits while fighting";
    // Taken before the kill because other events may have raised such signals already; the win is
    // then checked as a difference of one.
    const size_t allySignals = Count<Assistants::AssistantRespawnSignal>();
    KillEveryEnemy();
    Step(kFrame);  // dead
    Step(kFrame);  // counted
    Step(kFrame);  // complete
    EXPECT_FALSE(world.IsAlive(wave));
    EXPECT_EQ(Count<Player::MovingDisabled>(), 0u);
    EXPECT_EQ(progress->GetCurrentLevelData().waves.completedUids,
              std::vector<std::string>{"wave-1"});
    // A second record made after the win can show the uid only if the win was written to the
    // store, not just noted in the record in memory.
    Modules::MV::PlayerProgress stored;
    EXPECT_EQ(stored.GetCurrentLevelData().waves.completedUids, std::vector<std::string>{"wave-1"})
        << "saved";
    EXPECT_EQ(Count<Assistants::AssistantRespawnSignal>(), allySignals + 1);
    const Entity revive = world.GetPool<Assistants::AssistantRespawnSignal>().Entities().back();
    EXPECT_TRUE(world.Get<Assistants::AssistantRespawnSignal>(revive).NotChangePosition);
    EXPECT_FALSE(world.Get<Assistants::AssistantRespawnSignal>(revive).NotVfx);
    EXPECT_NEAR(world.Get<Health::HealthRestoring>(player).HealthRestoringTime, 3.0f,
                kFrame + 1e-4f)
        << "set to 3 s in the frame of the win, counting down from there";
}

TEST_F(WaveTest, ThePlayersDeathResetsTheWaveWhichStartsOverWhenEnteredAgain) {
    WriteEnemies();
    Build();
    const Entity player = MakePlayer({-10.0f, 0.0f, 0.0f});
    const Entity wave = MakeWave({0.0f, 0.0f, 0.0f}, 2, {{0.0f, {0, 0}}});
    Enter(wave, player);
    Step(kFrame);
    // Long enough for the group without delay to be released, so there is progress for the reset
    // to undo.
    RunFor(1.5f);
    ASSERT_EQ(WaveOf(wave).WaveCurrentIdx, 1);
    HealthOf(player).SetCurrentValue(0.0f);
    RunFor(5.0f);  // the fall and the respawn 4.5 s later
    EXPECT_FALSE(world.Has<Enemies::WaveRunningTag>(wave));
    EXPECT_EQ(WaveOf(wave).WaveCurrentIdx, 0);
    EXPECT_EQ(WaveOf(wave).EnemiesKilledCount, 0);
    EXPECT_EQ(WaveOf(wave).PreSpawnEnemies.size(), 2u) << "fresh enemies stand around it";
    RunFor(0.2f);
    // Bodies of the lost fight may still be in the pool, so the enemies without IsDead are
    // counted, not the pool's size. The two fresh ones are not in it, as they are bound only after
    // the wave starts.
    size_t living = 0;
    for (Entity enemy : world.GetPool<Enemies::Enemy>().Entities()) {
        living += world.Has<Health::IsDead>(enemy) ? 0 : 1;
    }
    EXPECT_EQ(living, 0u) << "the enemies of the lost fight are gone";
    EXPECT_EQ(Count<Enemies::EnemySpawnSignal>(), 0u);

    Enter(wave, player);
    Step(kFrame);
    EXPECT_TRUE(world.Has<Enemies::WaveRunningTag>(wave));
    // The total is worked out anew, 2 prespawned + 2 in the group; 8 would mean that the first
    // attempt's total was carried over.
    EXPECT_EQ(WaveOf(wave).EnemiesTotalCount, 4);
}

}  // namespace
}  // namespace combat_tests
