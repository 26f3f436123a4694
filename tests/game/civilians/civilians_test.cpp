// Captive civilians: rescue on approach, the record of rescues per level, the thanks and the
// reward, the escape to the nearest safe zone, the level's counter and the rescue coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "core/ecs_host/time_service.h"
#include "core/game_states/game_states.h"
#include "core/level_loading/progression_info.h"
#include "core/view_binding/entity_ref.h"
#include "core/view_binding/scene_view.h"
#include "game/civilians/civilian_after_show_gratitude_state_enter_processing.h"
#include "game/civilians/civilian_before_show_gratitude_state_enter_processing.h"
#include "game/civilians/civilian_components.h"
#include "game/civilians/civilian_despawn_at_safe_zone_processing.h"
#include "game/civilians/civilian_escaping_state_enter_processing.h"
#include "game/civilians/civilian_gratitude_effector.h"
#include "game/civilians/civilian_held_captive_state_enter.h"
#include "game/civilians/civilian_remove_state_enter_tag.h"
#include "game/civilians/civilian_saved_counter_ui_processing.h"
#include "game/civilians/civilian_signals.h"
#include "game/civilians/civilian_spawn_gratitude_resources_processing.h"
#include "game/civilians/civilian_start_escaping_processing.h"
#include "game/civilians/rescue_civilian_processing.h"
#include "game/combat/health/health_components.h"
#include "game/combat/navigation/navigation_components.h"
#include "game/combat/player/player_components.h"
#include "game/composition/game_config.h"
#include "game/game_types.h"
#include "game/items/inventory_view.h"
#include "game/pointers/target_pointer_components.h"
#include "game/progress/player_progress.h"
#include "game/progress/save_collected_rescue_coins_processing.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "platform/reflect/record_json.h"
#include "shared/utils/utils.h"
#include "support/runtime_fixture.h"

namespace Modules::MV {
namespace {

using platform::ecs::Entity;

// Runs the civilian systems as one group over an ECS world and follows a captive through rescue,
// thanks, reward, escape and removal. State tags on the civilian mark its stage, wait timers space
// the stages out, and one-frame signals carry the counter and save requests between systems.
// Rescues and counts go into PlayerProgress, which is also stored as JSON in the preferences, so
// tests check both. A test writes any earlier progress first, then calls Build(), places its
// entities and advances with Step(). This step of 0.1 s drives both the systems and the runtime,
// so a delay of 0.5 s spans about five steps.
constexpr float kDt = 0.1f;

class RecordingPanel final : public IInventoryPanel {
public:
    // Holds the reported pairs of value and maximum in call order, so tests can read the first and
    // the latest one.
    std::vector<std::pair<int, int>> shown;
    void SetCivilianCounter(int value, int maxCount) override {
        shown.emplace_back(value, maxCount);
    }
};

class CiviliansTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RegisterGameTypes();
        Run();
        playerConfig = std::make_shared<Player::PlayerConfig>();
        // This becomes the maximum on the counter, as in the expected pair (1, 3).
        playerConfig->_saveCivilianCount = 3;
        config._playerConfig = platform::AssetRef<Player::PlayerConfig>{"player", playerConfig};
        // Distances are configured squared: 9 means a rescue radius of 3 units, and the 4 below
        // means a despawn radius of 2.
        parameters.RescueSquareRadius = 9.0f;
        parameters.DelayBeforeSpawningGratitudeResource = 0.5f;
        parameters.DelayBeforeEscapingAfterGratitudeGiven = 0.5f;
        parameters.DistanceToSafeZoneDespawnSquareRadius = 4.0f;
        parameters.MovementSpeed = 3.0f;
        parameters.HelpBubbleDisappearDuration = 0.2f;
        // The world keeps a bare pointer to the panel. The panel is declared before the world, so
        // it is destroyed after it.
        world.Add<InventoryView>(world.NewEntity()).View = &panel;
    }
    void TearDown() override {
        // The systems refer to the world, the config and the progress, so the group goes first.
        group.reset();
        Core::ProgressionInfo::CurrentLevel = 0;
    }

    // The civilian systems in the game layer's order, with the timers and the save after them.
    void Build(bool gameplay = true) {
        // Built here and not in SetUp, so that a test can put saved data into the preferences
        // beforehand.
        progress = std::make_unique<PlayerProgress>();
        group = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        // Order matters. The state-enter systems have to run before the system that removes the
        // enter tag, and the save system comes after those that change the progress, so a change
        // is stored in the same step. The one-frame types are registered last, so their signals
        // live until every system above has seen them.
        group->Add<CivilianHeldCaptiveStateEnter>()
            .Add<RescueCivilianProcessing>()
            .Add<CivilianBeforeShowGratitudeStateEnterProcessing>()
            .Add<CivilianSpawnGratitudeResourcesProcessing>()
            .Add<CivilianGratitudeEffector>()
            .Add<CivilianAfterShowGratitudeStateEnterProcessing>()
            .Add<CivilianStartEscapingProcessing>()
            .Add<CivilianEscapingStateEnterProcessing>()
            .Add<CivilianDespawnAtSafeZoneProcessing>()
            .Add<CivilianRemoveStateEnterTag>()
            .Add<CivilianSavedCounterUIProcessing>()
            .Add<Shared::TimedDestructorSystem>()
            .Add<Shared::WaitTimerSystem>()
            .Add<SaveCollectedRescueCoinsProcessing>()
            .Add<SavePlayerProgressProcessing>()
            .OneFrame<Core::StateEnter>()
            .OneFrame<CivilianStateEnterSignal>()
            .OneFrame<CivilianIncrementCounterSignal>()
            .OneFrame<SavePlayerProgressSignal>()
            .OneFrame<ArcadeIdleMechanic::CollectedResourceSignal>();
        time.DeltaTime = kDt;
        group->Inject(config).Inject(*progress).Inject(time);
        group->Init();
        // Rescues depend on this state; passing false leaves the round unplayed.
        if (gameplay) {
            Core::StateFactory::CreateState<Core::GamePlayState>(world);
        }
    }
    // Runs the systems first and then one runtime frame of the same length, so both clocks advance
    // together.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            group->Run();
            Frame(kDt);
        }
    }

    // Links both ways: the entity reaches its object through SceneView, and the object finds its
    // entity through EntityRef.
    Entity Bind(platform::SceneObject& object) {
        const Entity entity = world.NewEntity();
        Core::SceneView& view = world.Add<Core::SceneView>(entity);
        view.SceneObject = platform::Ref<platform::SceneObject>(&object);
        view.Transform = &object.GetTransform();
        object.AddComponent<Core::EntityRef>().Entity = entity;
        return entity;
    }
    Entity AddPlayer(glm::vec3 position) {
        platform::SceneObject& object = AddObject("Player");
        object.GetTransform().SetPosition(position);
        const Entity entity = Bind(object);
        world.Add<Player::Player>(entity);
        world.Add<ArcadeIdleMechanic::PlayerInteractorTag>(entity);
        return entity;
    }
    Entity AddSafeZone(const std::string& name, glm::vec3 position) {
        platform::SceneObject& object = AddObject(name);
        object.GetTransform().SetPosition(position);
        const Entity entity = Bind(object);
        world.Add<UnlockableZones::SafeZoneTag>(entity).UID = name;
        return entity;
    }
    // A civilian as its template binds it, with a help bubble and a hidden reward beside it;
    // `boundReward` gives the reward an entity of its own, as a level binds an active object.
    struct Placed {
        Entity civilian;
        platform::SceneObject* bubble = nullptr;
        platform::SceneObject* reward = nullptr;
        // Keeps its default value when the reward is placed without an entity.
        Entity rewardEntity;
    };
    Placed AddCivilian(int id, glm::vec3 position, bool boundReward = true) {
        Placed placed;
        platform::SceneObject& object = AddObject("Civilian " + std::to_string(id));
        object.GetTransform().SetPosition(position);
        placed.bubble = &object.AddChild(std::make_unique<platform::SceneObject>("Bubble"));
        placed.reward = &AddObject("Civilian " + std::to_string(id) + " Reward");
        placed.reward->GetTransform().SetPosition(position);
        // An unbound reward can be reached solely through the civilian's ResourceSourceRef, which
        // is set either way.
        if (boundReward) {
            placed.rewardEntity = Bind(*placed.reward);
        }
        placed.civilian = Bind(object);
        world.Add<Civilian>(placed.civilian) = {
            parameters, platform::Ref<platform::SceneObject>(placed.bubble), id};
        world.Add<ResourceSourceRef>(placed.civilian).ResourceSourceObject =
            platform::Ref<platform::SceneObject>(placed.reward);
        world.Add<Navigations::Navigation>(placed.civilian);
        world.Add<HeldCaptiveStateTag>(placed.civilian);
        // Marks the captive state as just entered, so the state-enter system handles the civilian
        // on the next step, including the check for an earlier rescue.
        world.Add<CivilianStateEnterTag>(placed.civilian);
        return placed;
    }
    void Move(Entity entity, glm::vec3 position) {
        world.Get<Core::SceneView>(entity).SceneObject->GetTransform().SetPosition(position);
    }
    // Gives an empty list when the level has no record yet, so a check neither reads past the end
    // nor creates the record.
    std::vector<int> Saved(size_t level = 0) const {
        return level < progress->Data.levelData.size()
                   ? progress->Data.levelData[level].savedCivilians
                   : std::vector<int>{};
    }
    // The raw saved JSON, for checking that a change was written out and not just held in memory.
    std::string Stored() { return Run().Prefs().GetString(PlayerProgress::PREF_KEY, ""); }

    CivilianParameters parameters;
    std::shared_ptr<Player::PlayerConfig> playerConfig;
    GameConfig config;
    Core::TimeService time;
    std::unique_ptr<PlayerProgress> progress;
    RecordingPanel panel;
    platform::ecs::World world{"Game"};
    // Declared after the world, so it is also destroyed before it.
    std::unique_ptr<platform::ecs::Systems> group;
};

TEST_F(CiviliansTest, ALivingPlayerRescuesACaptiveOnlyWithinTheSquaredRescueRadius) {
    struct Case {
        const char* name;
        float distance;
        bool dead;
        bool rescued;
    };
    // The comparison is strict and on squares: 2.9 gives 8.41, below 9, and rescues; 3.0 gives
    // exactly 9 and does not; 5.0 gives 25. The dead player stands at a squared distance of 1, so
    // death alone prevents that rescue.
    const Case cases[] = {
        {"just inside the radius of 3", 2.9f, false, true},
        {"on the radius itself", 3.0f, false, false},
        {"standing on the civilian", 0.0f, false, true},
        {"far away", 5.0f, false, false},
        {"inside, but the player lies dead", 1.0f, true, false},
    };
    Build();
    // Each case far from the others, so only its own player is near its civilian.
    std::vector<Placed> placed;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const glm::vec3 at(100.0f * static_cast<float>(i), 0.0f, 0.0f);
        const Entity player = AddPlayer(at);
        if (cases[i].dead) {
            world.Add<Health::IsDead>(player);
        }
        placed.push_back(
            AddCivilian(static_cast<int>(i), at + glm::vec3(0.0f, 0.0f, cases[i].distance)));
    }
    Step();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(world.Has<HeldCaptiveStateTag>(placed[i].civilian), !cases[i].rescued);
        EXPECT_EQ(world.Has<BeforeShowGratitudeStateTag>(placed[i].civilian), cases[i].rescued);
        const std::vector<int> saved = Saved();
        // The case index doubles as the civilian's id. Counting, instead of searching, also
        // catches an id recorded twice.
        EXPECT_EQ(std::count(saved.begin(), saved.end(), static_cast<int>(i)),
                  cases[i].rescued ? 1 : 0);
    }
}

// The player stands 1 unit away, well inside the radius of 3, so the absent gameplay state is the
// one thing holding the rescue back.
TEST_F(CiviliansTest, NothingIsRescuedWhileTheRoundIsNotBeingPlayed) {
    Build(false);
    AddPlayer({0.0f, 0.0f, 0.0f});
    const Placed placed = AddCivilian(1, {1.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_TRUE(world.Has<HeldCaptiveStateTag>(placed.civilian));
    EXPECT_TRUE(Saved().empty());
}

TEST_F(CiviliansTest,
       ARescueRecordsTheCivilianThenReleasesItsRewardCountsItAndSendsItToTheNearestSafeZone) {
    Build();
    // The player starts 10 units from the civilian, a squared distance of 100 against 9, so the
    // first step shows the captive state undisturbed.
    const Entity player = AddPlayer({0.0f, 0.0f, 20.0f});
    // From the civilian at z = 10, "Near" and "Tie" are both 6 units away and "Far" is 40. The tie
    // makes the choice depend on the order in which the zones were added.
    const Entity near = AddSafeZone("Near", {0.0f, 0.0f, 4.0f});
    const Entity tie = AddSafeZone("Tie", {0.0f, 0.0f, 4.0f});
    AddSafeZone("Far", {0.0f, 0.0f, -30.0f});
    const Placed placed = AddCivilian(7, {0.0f, 0.0f, 10.0f});
    Step();
    EXPECT_FALSE(placed.reward->ActiveSelf())
        << "the reward waits hidden while the civilian is captive";
    EXPECT_TRUE(world.Has<HelpBubblePulseTween>(placed.civilian));

    // Now 1 unit away, so the next step rescues. The id is recorded and stored at once, before the
    // reward appears, while the counter waits for the reward.
    Move(player, {0.0f, 0.0f, 11.0f});
    Step();
    EXPECT_TRUE(world.Has<BeforeShowGratitudeStateTag>(placed.civilian));
    EXPECT_FALSE(world.Has<HelpBubblePulseTween>(placed.civilian));
    EXPECT_EQ(Saved(), std::vector<int>{7});
    EXPECT_NE(Stored().find("\"savedCivilians\":[7]"), std::string::npos) << Stored();
    EXPECT_FALSE(placed.reward->ActiveSelf());

    Step(4);  // the bubble has shrunk away; the reward's delay (0.5 s) has not run out
    EXPECT_FALSE(placed.bubble->ActiveSelf());
    EXPECT_FALSE(placed.reward->ActiveSelf());
    // The id is already saved at this point; the count rises later, when the reward is released.
    EXPECT_EQ(progress->GetCurrentLevelData().collectedCivilianCount, 0);

    // Takes the time since the rescue past 0.5 s, so the reward appears, the state moves on and
    // the counter becomes 1 of 3.
    Step(2);
    EXPECT_TRUE(placed.reward->ActiveSelf());
    EXPECT_TRUE(world.Has<AfterShowGratitudeStateTag>(placed.civilian));
    EXPECT_EQ(progress->GetCurrentLevelData().collectedCivilianCount, 1);
    EXPECT_NE(Stored().find("\"collectedCivilianCount\":1"), std::string::npos) << Stored();
    EXPECT_EQ(panel.shown.back(), std::make_pair(1, 3));

    // Six steps make 0.6 s, enough for the second delay of 0.5 s before the escape.
    Step(6);
    ASSERT_TRUE(world.Has<EscapingStateTag>(placed.civilian));
    const Navigations::FollowToTarget& follow =
        world.Get<Navigations::FollowToTarget>(placed.civilian);
    EXPECT_EQ(follow.TargetEntity, near) << "on equal distance the zone met first";
    EXPECT_NE(follow.TargetEntity, tie);
    EXPECT_FLOAT_EQ(follow.Speed, 3.0f);

    Move(placed.civilian, {0.0f, 0.0f, 5.5f});  // 1.5 from the zone: within its radius of 2
    // The squared distance is 2.25, below 4, so the civilian is despawned. Its reward entity has
    // to be gone too, while the rescue record outlives both.
    Step();
    EXPECT_FALSE(world.IsAlive(placed.civilian));
    EXPECT_FALSE(world.IsAlive(placed.rewardEntity));
    EXPECT_EQ(Saved(), std::vector<int>{7});
}

TEST_F(CiviliansTest, AnEscapingCivilianWithNoSafeZoneInTheLevelStaysAndIsNeverRemoved) {
    Build();
    AddPlayer({0.0f, 0.0f, 0.0f});
    const Placed placed = AddCivilian(1, {1.0f, 0.0f, 0.0f});
    // Three seconds, well past the two delays of 0.5 s, so the escape has had time to begin and
    // any wrongful removal to show.
    Step(30);
    ASSERT_TRUE(world.Has<EscapingStateTag>(placed.civilian));
    // The follow component is added even without a zone, with the null entity as target, so code
    // that reads the target has to allow for that.
    EXPECT_EQ(world.Get<Navigations::FollowToTarget>(placed.civilian).TargetEntity,
              platform::ecs::NullEntity);
    EXPECT_TRUE(world.IsAlive(placed.civilian));
}

TEST_F(CiviliansTest, ACivilianWithAPointerHasItDisabledOnceItStartsEscapingNotBefore) {
    Build();
    AddPlayer({0.0f, 0.0f, 0.0f});
    const Placed pointed = AddCivilian(1, {1.0f, 0.0f, 0.0f});
    const Placed plain = AddCivilian(2, {-1.0f, 0.0f, 0.0f});
    world.Add<Pointers::TargetPointer>(pointed.civilian).PointerId = Pointers::PointerId::Civilian;
    // Also ends if the civilian is removed, so the loop cannot spin on a dead entity; the frame
    // limit inside stops a civilian that never escapes.
    while (!world.Has<EscapingStateTag>(pointed.civilian) &&
           world.Has<Civilian>(pointed.civilian)) {
        // Checked before each step, so every frame spent captive or thanking is covered, up to the
        // one in which the escape starts.
        EXPECT_FALSE(world.Has<Pointers::TargetPointerDisabledTag>(pointed.civilian))
            << "thanking, it is still a target";
        Step();
        ASSERT_LT(Run().Clock().frameCount, 200) << "never started escaping";
    }
    EXPECT_TRUE(world.Has<Pointers::TargetPointerDisabledTag>(pointed.civilian));
    // Both civilians stand 1 unit from the player and share the same delays, so they start
    // escaping in the same step.
    ASSERT_TRUE(world.Has<EscapingStateTag>(plain.civilian));
    EXPECT_FALSE(world.Has<Pointers::TargetPointerDisabledTag>(plain.civilian))
        << "a civilian without a pointer gets no marker";
}

TEST_F(CiviliansTest, ACivilianRescuedOnAnEarlierVisitIsRemovedWithItsRewardAsTheLevelStarts) {
    Core::ProgressionInfo::CurrentLevel = 1;
    PlayerData stored;
    // Level 1 is the second entry, so the list needs two; the entry for level 0 stays blank.
    stored.levelData.resize(2);
    stored.levelData[1].savedCivilians = {4};
    stored.levelData[1].collectedCivilianCount = 1;
    // Has to be stored before Build(), which creates the PlayerProgress that is expected to pick
    // it up.
    Run().Prefs().SetString(PlayerProgress::PREF_KEY, platform::reflect::ToRecordJson(stored));
    Build();
    // More than 60 units from the closest civilian, so no new rescue can blur the result: removals
    // here come from the saved record.
    AddPlayer({50.0f, 0.0f, 50.0f});
    const Placed rescued = AddCivilian(4, {0.0f, 0.0f, 0.0f});
    // Same id as the first civilian but with a reward that has no entity, so the removal has to
    // cope with nothing to destroy on the ECS side.
    const Placed unbound = AddCivilian(4, {5.0f, 0.0f, 0.0f}, false);
    const Placed waiting = AddCivilian(5, {10.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FALSE(world.IsAlive(rescued.civilian));
    EXPECT_FALSE(world.IsAlive(rescued.rewardEntity));
    EXPECT_FALSE(world.IsAlive(unbound.civilian)) << "two civilians sharing an id share its record";
    EXPECT_TRUE(world.IsAlive(waiting.civilian));
    EXPECT_TRUE(world.Has<HeldCaptiveStateTag>(waiting.civilian));
    // The first report already shows 1, taken from the saved data without any rescue in this
    // session.
    EXPECT_EQ(panel.shown.front(), std::make_pair(1, 3)) << "the counter shows the saved count";
}

TEST_F(CiviliansTest, CheckingForEarlierRescuesDoesNotCreateTheLevelsRecord) {
    Core::ProgressionInfo::CurrentLevel = 3;
    Build();
    const Placed placed = AddCivilian(1, {0.0f, 0.0f, 0.0f});
    // A separate, blank progress passed straight to the system's method, so no other system can
    // add a record to it.
    PlayerProgress empty;
    CivilianHeldCaptiveStateEnter system;
    EXPECT_FALSE(system.DestroyCivilianIfAlreadyRescued(world.Get<Civilian>(placed.civilian),
                                                        placed.reward, placed.civilian, empty));
    EXPECT_TRUE(world.IsAlive(placed.civilian));
    // A lookup that grew the list to reach level 3 would leave four entries here.
    EXPECT_TRUE(empty.Data.levelData.empty());
}

// Both civilians are rescued together and their equal delays release both rewards in one step. The
// counter rises by one for that step, not once per reward, while the saved list still receives
// both ids.
TEST_F(CiviliansTest, RewardsReleasedInTheSameFrameCountOneCivilian) {
    Build();
    AddPlayer({0.0f, 0.0f, 0.0f});
    AddCivilian(1, {1.0f, 0.0f, 0.0f});
    AddCivilian(2, {-1.0f, 0.0f, 0.0f});
    // Eight steps make 0.8 s, past the reward delay of 0.5 s.
    Step(8);
    EXPECT_EQ(progress->GetCurrentLevelData().collectedCivilianCount, 1);
    EXPECT_EQ(Saved(), (std::vector<int>{1, 2}));
}

TEST_F(CiviliansTest, EachMoneyBatchThePlayerReceivesCountsOneRescueCoinAndIsSaved) {
    Build();
    const Entity player = AddPlayer({0.0f, 0.0f, 0.0f});
    const Entity carrier = world.NewEntity();
    using ArcadeIdleMechanic::CollectedResourceSignal;
    // The first list holds 0 twice and the total becomes 2, so entries are counted and the 5 in
    // the second list adds nothing extra. The 1 between them does not count.
    world.Add<CollectedResourceSignal>(player) = {{0, 1, 0}, {5, 1, 1}};
    // This entity is not the player, so its matching entry must leave the total at 2 instead of 3.
    world.Add<CollectedResourceSignal>(carrier) = {{0}, {1}};
    Step();
    EXPECT_EQ(progress->GetCurrentLevelData().collectedCivilianRescueCoinsCount, 2);
    EXPECT_NE(Stored().find("\"collectedCivilianRescueCoinsCount\":2"), std::string::npos)
        << Stored();
    // The earlier signal was cleared at the end of the step, so a new one can be added. It holds
    // no 0, and the total stays at 2.
    world.Add<CollectedResourceSignal>(player) = {{1}, {1}};
    Step();
    EXPECT_EQ(progress->GetCurrentLevelData().collectedCivilianRescueCoinsCount, 2);
}

}  // namespace
}  // namespace Modules::MV
