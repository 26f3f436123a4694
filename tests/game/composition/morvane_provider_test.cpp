// The game layer's group: its fixed system order, its one-frame components and the shared
// objects it hands to its systems.
#include "game/composition/morvane_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/container/container_host.h"
#include "core/core_types.h"
#include "core/ecs_host/time_service.h"
#include "core/game_states/game_states.h"
#include "core/level_loading/level_components.h"
#include "core/level_loading/progression_info.h"
#include "game/game_types.h"
#include "platform/device/vibration.h"
#include "platform/log/log.h"
#include "shared/currency/wallet.h"
#include "support/runtime_fixture.h"

namespace Modules::MV {
namespace {

// Checks how the game layer's group is put together: the row tables against the design's lists,
// then what a build adds to the groups it is given, and finally a run inside a main group. The
// fixture sets up the configs, and a test makes the containers before it calls Build, since a
// build without the app container gives an empty group. The systems land in the returned group,
// while the one-frame components go to the end-frame group, so a full frame means running main
// first and endFrame after it. The containers and the current level are static and are put back
// after each test.
struct DesignRow {
    int number;
    const char* name;
};

// The design's order of the "MVGame" group.
const std::vector<DesignRow> kDesignSystems = {
    {1, "GameInit"},
    {2, "ZoneInteractionProcessing"},
    {3, "StartInteractionProcessing"},
    {4, "InteractionTimerProcessing"},
    {5, "EndInteractionProcessing"},
    {6, "SpendResourcesForUnlockProcessing"},
    {7, "SafeZoneUnlockProcessing"},
    {8, "UnsafeZoneEnterProcessing"},
    {9, "UnsafeZoneExitProcessing"},
    {10, "UnsafeZoneFightPrepareProcessing"},
    {11, "UnsafeZoneFightProcessing"},
    {12, "WaveActivateProcessing"},
    {13, "WaveProcessing"},
    {14, "WaveCompleteProcessing"},
    {15, "PlayerJoystickMovement"},
    {16, "UnitMoveAnimationProcessing"},
    {17, "PlayerDeathProcessing"},
    {18, "PlayerRespawnProcessing"},
    {19, "ShootingReloadProcessing"},
    {20, "ShootingSearchTargetProcessing"},
    {21, "UnitTryToShootProcessing"},
    {22, "BulletSpawnerProcessing"},
    {23, "BulletFlyProcessing"},
    {24, "BulletHittingProcessing"},
    {25, "ShootAnimationProcess"},
    {26, "AttackAreaAimProcessing"},
    {27, "AttackAreaShotProcessing"},
    {28, "PushBackProcessing"},
    {29, "EnemySearchTargetProcessing"},
    {30, "EnemyFollowToTargetProcessing"},
    {31, "EnemyAttackProcessing"},
    {32, "EnemyHittedProcessing"},
    {33, "EnemyDeathProcessing"},
    {34, "EnemyMoveAnimationProcessing"},
    {35, "AssistantSearchFollowProcessing"},
    {36, "NavigationMoveDirectionProcessing"},
    {37, "AssistantDeathProcessing"},
    {38, "AssistantRespawnProcessing"},
    {39, "AssistantKeepDistanceProcessing"},
    {40, "CivilianHeldCaptiveStateEnter"},
    {41, "RescueCivilianProcessing"},
    {42, "CivilianBeforeShowGratitudeStateEnterProcessing"},
    {43, "CivilianSpawnGratitudeResourcesProcessing"},
    {44, "CivilianGratitudeEffector"},
    {45, "CivilianAfterShowGratitudeStateEnterProcessing"},
    {46, "CivilianStartEscapingProcessing"},
    {47, "CivilianEscapingStateEnterProcessing"},
    {48, "CivilianDespawnAtSafeZoneProcessing"},
    {49, "CivilianRemoveStateEnterTag"},
    {50, "CivilianSavedCounterUIProcessing"},
    {51, "LevelCompleteProcessing"},
    {52, "FollowToTargetProcessing"},
    {53, "ItemSourceInteractProcessing"},
    {54, "UpdateInventoryUIProcessing"},
    {55, "UpdateMoneyUIProcessing"},
    {56, "HealthChangeProcessing"},
    {57, "HealthRestoreProcessing"},
    {58, "TutorialLoadProcessing"},
    {59, "TutorialShowNextProcessing"},
    {60, "TutorialProcessing"},
    {61, "LocatorArrowProcessing"},
    {62, "StateCleanupSystem"},
    {63, "OnRestartRoundEnter"},
    {64, "OnNextLevelEnter"},
    {65, "OnGamePlayStateEnter"},
    {66, "OnRoundCompletedEnter"},
    {67, "OnRoundFailedEnter"},
    {68, "TimedDestructorSystem"},
    {69, "StartFightUIProcessing"},
    {70, "WaveCounterUIProcessing"},
    {71, "UltimateUIProcessing"},
    {72, "AllAlliesUltimateProcessing"},
    {73, "UltimateAnimationEffector"},
    {74, "UltimateCasterVFXEffector"},
    {75, "VisualizerPointerProcessing"},
    {76, "VfxShowProcess"},
    {77, "EnemySpawnProcessing"},
    {78, "WaitTimerSystem"},
    {79, "SaveCollectedRescueCoinsProcessing"},
    {80, "SavePlayerProgressProcessing"},
    {81, "GameExit"},
};

// The design's one-frame components, in registration order.
const std::vector<DesignRow> kDesignOneFrames = {
    {1, "StateEnter"},
    {2, "WaveStartSignal"},
    {3, "WaveProgressSignal"},
    {4, "WaveCompleteSignal"},
    {5, "ShootSignal"},
    {6, "StartInteractionSignal"},
    {7, "EndInteractionSignal"},
    {8, "ActivateZoneSignal"},
    {9, "AttackAreaAimSignal"},
    {10, "AttackAreaAimedSignal"},
    {11, "AttackAreaShotSignal"},
    {12, "UltimateEffectOnAlliesSignal"},
    {13, "CivilianStateEnterSignal"},
    {14, "CivilianIncrementCounterSignal"},
    {15, "SavePlayerProgressSignal"},
    {16, "TutorialUpdateSignal"},
    {17, "LocatorArrowShowSignal"},
};

// Compares both the number and the name, so a swapped pair, a gap in the numbering and a renamed
// row all show up. The size is asserted first because the loop indexes both lists; a mismatch
// leaves this helper before anything is read out of range.
void ExpectRowsMatch(const std::vector<MorvaneProvider::Row>& rows,
                     const std::vector<DesignRow>& design) {
    ASSERT_EQ(rows.size(), design.size());
    for (size_t i = 0; i < design.size(); ++i) {
        EXPECT_EQ(rows[i].number, design[i].number) << "row " << i + 1;
        EXPECT_EQ(rows[i].name, design[i].name) << "row " << i + 1;
    }
}

// Reads the static table only, so it needs no runtime, containers or build and still works when a
// build would fail.
TEST(GameCompositionOrderTest, TheSystemRowsFollowTheFixedGameOrder) {
    ExpectRowsMatch(MorvaneProvider::SystemOrder(), kDesignSystems);
}

TEST(GameCompositionOrderTest, TheOneFrameRowsFollowTheFixedOrder) {
    ExpectRowsMatch(MorvaneProvider::OneFrameOrder(), kDesignOneFrames);
}

class GameCompositionTest : public testing_support::RuntimeFixture {
protected:
    // The types are registered and the runtime is started before a test builds anything. The
    // provider gets its game config here, with the player config linked inside it, as the group's
    // systems read their settings through that chain.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Core::RegisterCoreTypes();
        RegisterGameTypes();
        Run();
        player = std::make_shared<Player::PlayerConfig>();
        player->_saveCivilianCount = 3;
        config = std::make_shared<GameConfig>();
        config->_playerConfig = platform::AssetRef<Player::PlayerConfig>{"player", player};
        provider._gameConfig = platform::AssetRef<GameConfig>{"game", config};
    }
    // These values are static and would leak into the next test. A leftover app container in
    // particular would hide the case where the group is built without one.
    void TearDown() override {
        Core::AppContainer::ResetInstance();
        Core::SceneContainer::ResetInstance();
        Core::ProgressionInfo::CurrentLevel = 0;
    }
    // Makes both containers that a full build needs and keeps the scene's one, where the tests
    // look up the progress record. The test for a missing app container skips this helper and
    // makes the scene container by itself.
    void MakeContainers() {
        AddObject("App").AddComponent<Core::AppContainer>().Init();
        scene = &AddObject("Scene").AddComponent<Core::SceneContainer>();
        scene->Init();
    }
    std::unique_ptr<platform::ecs::Systems> Build() {
        // Both groups have the same type, so swapping them would still compile; the end-frame
        // group comes first and the main group second.
        return provider.GetSystems(world, endFrame, main);
    }
    template <class T>
    T* Injected(const platform::ecs::Systems& group) {
        // The lookup goes by exact type, and the cast gives the pointer that type back. A group
        // without such an object yields null, which the tests use to show that something was not
        // injected.
        return static_cast<T*>(group.FindInjected(std::type_index(typeid(T))));
    }

    std::shared_ptr<Player::PlayerConfig> player;
    std::shared_ptr<GameConfig> config;
    MorvaneProvider provider;
    // Borrowed from the scene object that owns the component; null until a test has made the
    // container.
    Core::SceneContainer* scene = nullptr;
    // Declared before the two groups because they are constructed with it, and so it is also
    // destroyed after them.
    platform::ecs::World world{"Game"};
    platform::ecs::Systems main{world, "UpdateSystems"};
    platform::ecs::Systems endFrame{world, "UpdateSystemsEndFrame"};
};

// The order tests compare numbers and names but not this flag, so a row that is listed but not
// built is caught here.
TEST_F(GameCompositionTest, EveryRowOfBothOrdersIsBuilt) {
    for (const MorvaneProvider::Row& row : MorvaneProvider::SystemOrder()) {
        EXPECT_TRUE(row.present) << "system row " << row.number << " " << row.name;
    }
    for (const MorvaneProvider::Row& row : MorvaneProvider::OneFrameOrder()) {
        EXPECT_TRUE(row.present) << "one-frame row " << row.number << " " << row.name;
    }
}

TEST_F(GameCompositionTest, TheGroupHoldsThePresentSystemsInRowOrder) {
    MakeContainers();
    auto group = Build();
    EXPECT_EQ(group->Name(), "MVGame");
    // The expected labels come from the table itself, so this checks that a build follows the
    // table; that the table follows the design is checked separately.
    std::vector<std::string> present;
    for (const MorvaneProvider::Row& row : MorvaneProvider::SystemOrder()) {
        if (row.present) {
            present.push_back(row.name);
        }
    }
    EXPECT_EQ(group->MemberLabels(), present);
    // The comparison above would also hold if a row were marked as not present and left out of the
    // group. These names, taken from the start, middle and end of the order, must be there in any
    // case.
    for (const char* built :
         {"GameInit", "LevelCompleteProcessing", "StateCleanupSystem", "OnRoundFailedEnter",
          "TimedDestructorSystem", "WaitTimerSystem", "SavePlayerProgressProcessing", "GameExit"}) {
        EXPECT_NE(std::find(present.begin(), present.end(), built), present.end()) << built;
    }
}

TEST_F(GameCompositionTest, OneFrameComponentsAreRegisteredOnTheEndFrameGroupInRowOrder) {
    MakeContainers();
    auto group = Build();
    std::vector<std::string> expected;
    for (const MorvaneProvider::Row& row : MorvaneProvider::OneFrameOrder()) {
        if (row.present) {
            // The group labels a one-frame component with its type in angle brackets, so the row
            // "StateEnter" is expected as "OneFrame<StateEnter>".
            expected.push_back("OneFrame<" + row.name + ">");
        }
    }
    // Equality of the whole list also rules out extra members, so the end-frame group holds
    // nothing but these components.
    EXPECT_EQ(endFrame.MemberLabels(), expected);
    EXPECT_EQ(expected.front(), "OneFrame<StateEnter>");
    for (const std::string& label : group->MemberLabels()) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(label.rfind("OneFrame<", 0), std::string::npos) << "none inside the group";
    }
    // The build is handed the main group but must leave it empty; adding the returned group to it
    // is left to the caller.
    EXPECT_TRUE(main.MemberLabels().empty());
}

TEST_F(GameCompositionTest,
       TheProgressRecordIsBoundInTheSceneContainerAndInjectedIntoTheGroupOnly) {
    MakeContainers();
    auto group = Build();
    PlayerProgress* bound = nullptr;
    // Asserted, because the comparisons below would mean little with a null pointer.
    ASSERT_TRUE(scene->SafeGetComponent(bound));
    EXPECT_EQ(Injected<PlayerProgress>(*group), bound);
    EXPECT_EQ(Injected<GameConfig>(*group), config.get());
    // Neither the main group nor the end-frame group may know the record; the systems of the game
    // layer get it from their own group.
    EXPECT_EQ(Injected<PlayerProgress>(main), nullptr);
    EXPECT_EQ(Injected<GameConfig>(main), nullptr);
    EXPECT_EQ(Injected<PlayerProgress>(endFrame), nullptr);
    PlayerProgress* fromApp = nullptr;
    // The record lives in the scene container and must not be found through the app's, which is a
    // separate place to look things up.
    EXPECT_FALSE(Core::AppContainer::Instance()->SafeGetComponent(fromApp));

    // The same provider builds a second time, into another world but with the same scene
    // container. The container then gives out the new record, while the first group goes on with
    // the one it was given.
    platform::ecs::World again{"Again"};
    platform::ecs::Systems againMain{again, "Main"}, againEnd{again, "End"};
    auto rebuilt = provider.GetSystems(again, againEnd, againMain);
    PlayerProgress* rebound = nullptr;
    ASSERT_TRUE(scene->SafeGetComponent(rebound));
    EXPECT_NE(rebound, bound) << "every build makes a fresh record";
    EXPECT_EQ(Injected<PlayerProgress>(*rebuilt), rebound);
    EXPECT_EQ(Injected<PlayerProgress>(*group), bound) << "the first group keeps its own";
}

TEST_F(GameCompositionTest, WithoutTheAppContainerTheGroupIsEmptyAndTheBootSceneLoads) {
    // Scene 1 is loaded up front so that finding "boot" active at the end shows a scene change
    // caused by the build.
    Run().Scenes().LoadSceneNow(1);
    scene = &AddObject("Scene").AddComponent<Core::SceneContainer>();
    scene->Init();
    platform::LogCapture log;
    // The counter is static and may hold calls from earlier tests, so the test compares it with
    // its value before the build.
    const int vibrations = platform::Vibration::Count();
    auto group = Build();
    EXPECT_EQ(group->Name(), "MVGame");
    EXPECT_TRUE(group->MemberLabels().empty());
    EXPECT_TRUE(endFrame.MemberLabels().empty());
    // The text has to match in full, including the colour tags and the line break at the end.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning,
                        "<color=darkblue>Halvern:</color> App container not initialized, resolved "
                        "via init scene load\n"),
              1);
    EXPECT_EQ(platform::Vibration::Count(), vibrations + 1);
    PlayerProgress* bound = nullptr;
    // Without the app container the build also leaves the scene container alone, so no record is
    // bound.
    EXPECT_FALSE(scene->SafeGetComponent(bound));
    // The active scene is looked at after a frame, so the test does not require the switch to
    // happen within the build.
    Frame();
    EXPECT_EQ(Run().Scenes().ActiveScene()->Name(), "boot");
}

// The built group inside a main group: the first run enters the first next-level state, and
// tearing the group down saves the progress record.
TEST_F(GameCompositionTest, TheGroupRunsInAMainGroupAndSavesProgressWhenDestroyed) {
    MakeContainers();
    // Stored before the group starts, as this is the level that the first next-level state asks
    // for; the spawn request below must carry the same 2.
    Run().Prefs().SetInt("qv_current_level", 2);
    Core::TimeService time;
    Shared::WalletsFacade wallets(3, &world);
    // Both are put into the main group before Init, when the systems set themselves up. They are
    // locals while main belongs to the fixture, so main is destroyed inside the test, while they
    // still exist.
    main.Inject(time).Inject(wallets);
    auto group = Build();
    // Ownership passes to main here, and the local pointer must not be used afterwards.
    main.Add(std::move(group));
    main.Init();
    endFrame.Init();
    // The order matters: the game layer reacts to StateEnter during the main run, and the
    // end-frame run then removes it. That is why no StateEnter is left below although the state
    // itself remains.
    main.Run();
    endFrame.Run();
    EXPECT_EQ(world.GetPool<Core::StateEnter>().Count(), 0u);
    ASSERT_EQ(world.GetPool<Core::SpawnLevelSignal>().Count(), 1u);
    platform::ecs::Entity request = world.GetPool<Core::SpawnLevelSignal>().Entities()[0];
    EXPECT_EQ(world.Get<Core::SpawnLevelSignal>(request).LevelID, 2);
    EXPECT_EQ(world.GetPool<Core::NextLevelState>().Count(), 1u);

    // Shows that the run itself saved nothing, so the key found at the end comes from tearing the
    // group down.
    EXPECT_FALSE(Run().Prefs().HasKey("MV.PlayerData"));
    platform::LogCapture log;
    main.Destroy();
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Player progress saved"), 1);
    EXPECT_TRUE(Run().Prefs().HasKey("MV.PlayerData"));
}

}  // namespace
}  // namespace Modules::MV
