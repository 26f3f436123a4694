// Levels loaded as object templates: the 0.3 s minimum, binding, the loading view, the removal
// of the previous level, failed loads, the spawn lock, and the provider's group.
#include <gtest/gtest.h>

#include "core/level_loading/level_test_support.h"
#include "core/view_binding/entity_ref.h"
#include "core/view_binding/view_element.h"
#include "platform/log/log.h"

namespace Modules::Core::level_test {
namespace {

// Writes two level templates, gives a host a list of them plus one address without a file, and
// follows requests through load, minimum wait, spawn, binding and removal of the level before.
// StartHost comes before the first request, and changes to the list or the captured log are placed
// before the step they should affect. Tests advance the host by frames and read its world: load
// entities, signals and tags show how far a request has come. The last tests look at the group of
// systems that the provider builds, with and without a usable list.
class AssetLevelSpawnerTest : public LevelHostFixture {
protected:
    void SetUp() override {
        LevelHostFixture::SetUp();
        // Covers the binding cases: a plain child, an inactive element, an active element below
        // the inactive one, and an element below a group that has no ViewElement itself. The root
        // has no ViewElement either, yet it is expected among the bound objects.
        dir.Write("levels/a.json", R"({"name": "Level A", "children": [
            {"name": "A Unit", "components": [{"type": "ViewElement"}]},
            {"name": "A Hidden", "active": false, "components": [{"type": "ViewElement"}],
             "children": [{"name": "A Under Hidden", "components": [{"type": "ViewElement"}]}]},
            {"name": "A Group", "children": [
                {"name": "A Deep", "components": [{"type": "ViewElement"}]}]}]})");
        dir.Write("levels/b.json", R"({"name": "Level B", "children": [
            {"name": "B Unit", "components": [{"type": "ViewElement"}]}]})");
        levels = std::make_shared<LevelsCollection>();
        // Index 2 has no file behind it, so Request(2) is a load that fails.
        levels->Levels = {"levels/a", "levels/b", "levels/missing"};
    }
    void StartHost(bool withView = true) {
        MakeProvider(withView)._levels = platform::AssetRef<LevelsCollection>{"levels", levels};
        Start();
    }
    // Returns the first load that has not spawned yet, or null when there is none. The pointer
    // leads into the world's pool, so callers fetch it anew after running frames.
    const LevelAssetLoad* PendingLoad() {
        platform::ecs::World& world = World();
        for (platform::ecs::Entity entity : world.GetPool<LevelAssetLoad>().Entities()) {
            // The load of the level on screen keeps its entity and carries this tag; without the
            // check it would be taken for a pending one.
            if (!world.Has<AssetSpawnedTag>(entity)) {
                return &world.Get<LevelAssetLoad>(entity);
            }
        }
        return nullptr;
    }
    // Spawns level A and lets its signal pass.
    void SpawnFirstLevel() {
        Request(0);
        ASSERT_GT(FramesUntilSpawned(), 0);
        Frame(kDt);
    }

    std::shared_ptr<LevelsCollection> levels;
};

// The pair holds the time scale and the frame, counted from the request, in which the level must
// spawn.
class MinimumLoadTimeTest : public AssetLevelSpawnerTest,
                            public ::testing::WithParamInterface<std::pair<float, int>> {};

// Frames of 1/8 s: the run of frame k reads TimeService.Time = (k - 1) / 8 x time scale; the
// load starts in frame 1 and is finished by frame 2.
TEST_P(MinimumLoadTimeTest, AQuickLoadSpawnsOnlyOnceMoreThanThreeTenthsOfGameTimeHavePassed) {
    const auto [timeScale, spawnFrame] = GetParam();
    StartHost();
    Run().Clock().timeScale = timeScale;
    Request(0);
    Frame(kDt);
    Frame(kDt);
    ASSERT_NE(PendingLoad(), nullptr);
    // With the template ready by now, only the minimum time can still hold the spawn back.
    EXPECT_TRUE(PendingLoad()->Handle->IsDone()) << "the template is loaded within two frames";
    EXPECT_TRUE(LevelObjects().empty());
    // Two frames have already run since the request, and FramesUntilSpawned counts from here, so
    // they are added back.
    EXPECT_EQ(FramesUntilSpawned() + 2, spawnFrame);
    EXPECT_EQ(LevelObjects().count("Level A"), 1u);
}

// At scale 1, frame 3 reads 0.25 s and frame 4 reads 0.375 s, the first value over 0.3. At scale
// 0.5, frame 5 reads 0.25 s and frame 6 reads 0.3125 s.
INSTANTIATE_TEST_SUITE_P(TimeScales, MinimumLoadTimeTest,
                         ::testing::Values(std::pair{1.0f, 4}, std::pair{0.5f, 6}));

TEST_F(AssetLevelSpawnerTest, TheLevelAndEveryActiveElementInItAreBoundAsLevelEntities) {
    StartHost();
    SpawnFirstLevel();
    EXPECT_EQ(LevelObjects(), (std::multiset<std::string>{"Level A", "A Unit", "A Deep"}));
    platform::ecs::World& world = World();
    for (platform::ecs::Entity entity : world.GetPool<SceneView>().Entities()) {
        EXPECT_TRUE(world.Has<LevelEntityTag>(entity));
    }
    platform::SceneObject* level = ActiveScene().Find("Level A");
    ASSERT_NE(level, nullptr);
    platform::SceneObject& hidden = *level->Find("A Hidden");
    EXPECT_EQ(hidden.GetComponent<EntityRef>(), nullptr) << "inactive objects are not bound";
    // The component is there, so the missing EntityRef above comes from the object being inactive
    // and not from a template without an element.
    EXPECT_NE(hidden.GetComponent<ViewElement>(), nullptr);
    // This object is active itself; its inactive parent alone keeps it from being bound.
    EXPECT_EQ(level->Find("A Hidden/A Under Hidden")->GetComponent<EntityRef>(), nullptr);
    EXPECT_NE(level->Find("A Unit")->GetComponent<EntityRef>(), nullptr);

    ASSERT_EQ(Count<LevelAssetLoad>(), 1u);
    platform::ecs::Entity load = world.GetPool<LevelAssetLoad>().Entities()[0];
    EXPECT_TRUE(world.Has<AssetSpawnedTag>(load));
    EXPECT_EQ(world.Get<LevelAssetLoad>(load).TargetAddres, "levels/a");
}

TEST_F(AssetLevelSpawnerTest, SignalsLastOneFrameOfTheSpawnersGroup) {
    StartHost();
    Request(0);
    Frame(kDt);
    EXPECT_EQ(Count<SpawnLevelSignal>(), 0u) << "the request is seen exactly once";
    // One frame has run already, so 3 more make the usual 4 frames from request to spawn.
    ASSERT_EQ(FramesUntilSpawned(), 3);
    EXPECT_EQ(Count<LevelSpawnedSignal>(), 1u) << "the signal outlives the frame it was made in";
    Frame(kDt);
    EXPECT_EQ(Count<LevelSpawnedSignal>(), 0u);
    EXPECT_EQ(Count<LevelAssetLoad>(), 1u) << "the load entity stays with the level";
}

// In this mode the last request of a frame wins, unlike the additive scenes, where each request
// starts its own operation.
TEST_F(AssetLevelSpawnerTest, OfTwoRequestsInOneFrameOnlyTheLastOneIsLoaded) {
    StartHost();
    Request(0);
    Request(1);
    Frame(kDt);
    ASSERT_EQ(Count<LevelAssetLoad>(), 1u);
    EXPECT_EQ(PendingLoad()->TargetAddres, "levels/b");
    ASSERT_GT(FramesUntilSpawned(), 0);
    EXPECT_EQ(LevelObjects(), (std::multiset<std::string>{"Level B", "B Unit"}));
    EXPECT_EQ(ActiveScene().Find("Level A"), nullptr);
}

TEST_F(AssetLevelSpawnerTest, ThePreviousLevelGoesExactlyWhenTheNextOneHasSpawned) {
    StartHost();
    SpawnFirstLevel();
    platform::Ref<platform::SceneObject> first(ActiveScene().Find("Level A"));
    // Three for level A: the root, A Unit and A Deep. The load entity is not among them, which is
    // why the CleanEntityTag count below is 3 + 1 = 4.
    const size_t firstEntities = Count<LevelEntityTag>();

    Request(1);
    // The loop has no end condition of its own; the ASSERT stops it after 19 frames without a
    // spawn.
    for (int frame = 1;; ++frame) {
        ASSERT_LT(frame, 20);
        Frame(kDt);
        // The break comes before the checks because in the spawn frame the old level is already
        // gone. Up to then its entities must be marked for removal but still be there, so the
        // screen is not left empty during the load.
        if (Count<LevelSpawnedSignal>() > 0) {
            break;
        }
        EXPECT_TRUE(first) << "frame " << frame;
        EXPECT_EQ(Count<LevelEntityTag>(), firstEntities) << "frame " << frame;
        EXPECT_EQ(Count<CleanEntityTag>(), firstEntities + 1) << "the entities and their load";
    }
    EXPECT_FALSE(first) << "the first level's scene objects went with its entities";
    EXPECT_EQ(LevelObjects(), (std::multiset<std::string>{"Level B", "B Unit"}));
    EXPECT_EQ(Count<CleanEntityTag>(), 0u);
    // The one left belongs to level B; the old load entity went together with its level.
    EXPECT_EQ(Count<LevelAssetLoad>(), 1u);
    // The template cache is looked at one frame after the spawn, not in the spawn frame itself.
    Frame(kDt);
    EXPECT_EQ(ActiveScene().Find("Level A"), nullptr);
    EXPECT_FALSE(Run().GetAssets().IsCached("levels/a")) << "the old template is released";
    EXPECT_TRUE(Run().GetAssets().IsCached("levels/b"));
}

TEST_F(AssetLevelSpawnerTest, AFailedLoadIsReportedOnceAndTheLevelOnScreenLoadsAgainInItsPlace) {
    StartHost();
    SpawnFirstLevel();
    // Capturing starts after the first level has spawned, so only messages about the failed
    // request are counted.
    platform::LogCapture log;
    Request(2);
    const std::string line = "<color=red>levels/missing</color>";
    ASSERT_GT(FramesUntilSpawned(), 0) << "the fallback spawns";
    // Eight further frames give a repeated attempt or a second report time to show up before the
    // counts are taken.
    for (int frame = 0; frame < 8; ++frame) {
        Frame(kDt);
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error, line), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 1);
    for (const platform::LogEntry& entry : log.Entries()) {
        if (entry.text.find(line) != std::string::npos) {
            // rfind with position 0 can match only at the start, so this checks that the text
            // begins with the prefix.
            EXPECT_EQ(entry.text.rfind("<color=darkblue>LevelSpawner:</color>", 0), 0u)
                << entry.text;
            EXPECT_NE(entry.text.find("docs/help/level-loading.md"), std::string::npos);
        }
    }
    EXPECT_EQ(LevelObjects(), (std::multiset<std::string>{"Level A", "A Unit", "A Deep"}))
        << "one level, a fresh copy of the one on screen";
    EXPECT_EQ(Count<LevelAssetLoad>(), 1u);
}

TEST_F(AssetLevelSpawnerTest, AFailedLoadNamingAHugeTypeIsReportedOnceInAShortLine) {
    dir.Write("levels/huge.json",
              R"({"components": [{"type": ")" + std::string(100000, 'T') + R"("}]})");
    // The list is replaced before StartHost hands it to the provider.
    levels->Levels = {"levels/a", "levels/huge"};
    StartHost();
    SpawnFirstLevel();
    platform::LogCapture log;
    Request(1);
    for (int frame = 0; frame < 12; ++frame) {
        Frame(kDt);
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "<color=red>levels/huge</color>"), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 1);
    for (const platform::LogEntry& entry : log.Entries()) {
        EXPECT_LT(entry.text.size(), 1000u) << "the type name is cut";
        if (entry.level == platform::LogLevel::Error) {
            // Pins the cut exactly: an opening quote, 200 of the 100000 letters, the ellipsis and
            // the closing quote. One letter more or less would break the match.
            EXPECT_NE(entry.text.find("\"" + std::string(200, 'T') + "…\""), std::string::npos);
        }
    }
}

// No level is on screen to fall back to, so the failure has to end on the view instead of in a
// second load.
TEST_F(AssetLevelSpawnerTest, AFailedFirstLoadShowsTheFailureOnTheLoadingViewAndStops) {
    levels->Levels = {"levels/missing", "levels/b"};
    StartHost();
    platform::LogCapture log;
    Request(0);
    // A fixed number of frames, since no spawn will come that could end the wait.
    for (int frame = 0; frame < 12; ++frame) {
        Frame(kDt);
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "<color=red>levels/missing</color>"), 1);
    EXPECT_EQ(view->failures.size(), 1u);
    // The failure must be the last call; a later hide would take the message off the view.
    EXPECT_EQ(view->Names().back(), "failure");
    EXPECT_TRUE(LevelObjects().empty());
}

TEST_F(AssetLevelSpawnerTest, ARequestWhileALoadIsPendingSupersedesIt) {
    StartHost();
    SpawnFirstLevel();
    Request(1);
    // One frame starts the load of level B, and at least two more would pass before it could
    // spawn, so the next request meets it while pending.
    Frame(kDt);
    Request(0);  // a second "next level" before the first one spawned
    ASSERT_GT(FramesUntilSpawned(), 0);
    // Level B would have had time to spawn in these frames if its load had not been dropped.
    for (int frame = 0; frame < 8; ++frame) {
        Frame(kDt);
    }
    EXPECT_EQ(LevelObjects(), (std::multiset<std::string>{"Level A", "A Unit", "A Deep"}));
    EXPECT_EQ(ActiveScene().Find("Level B"), nullptr);
    EXPECT_EQ(Count<LevelAssetLoad>(), 1u);
}

TEST_F(AssetLevelSpawnerTest, AnElementRevealedLaterIsBoundAsALevelEntityWhenShown) {
    StartHost();
    SpawnFirstLevel();
    platform::SceneObject& hidden = *ActiveScene().Find("Level A")->Find("A Hidden");
    // The object is bound inside this call: no frame runs before the EntityRef is read. The
    // element below it becomes visible at the same moment and is bound with it.
    hidden.SetActive(true);
    const EntityRef* bound = hidden.GetComponent<EntityRef>();
    ASSERT_NE(bound, nullptr);
    EXPECT_TRUE(World().Has<LevelEntityTag>(bound->Entity));
    ASSERT_NE(hidden.Find("A Under Hidden")->GetComponent<EntityRef>(), nullptr);

    // An element bound late has to carry the level tag, or it would survive the change to level B.
    Request(1);
    ASSERT_GT(FramesUntilSpawned(), 0);
    Frame(kDt);
    EXPECT_EQ(LevelObjects(), (std::multiset<std::string>{"Level B", "B Unit"}))
        << "it goes with its level";
}

TEST_F(AssetLevelSpawnerTest, TheLoadingViewShowsFillsNoFasterThanTheMinimumAndHides) {
    StartHost();
    Request(0);
    ASSERT_EQ(FramesUntilSpawned(), 4);
    ASSERT_EQ(view->Names(), (std::vector<std::string>{"show", "progress", "progress", "hide"}));
    // Progress is game time over the 0.3 s minimum: frame 2 gives 0.125 / 0.3, about 0.417, and
    // frame 3 gives 0.25 / 0.3, about 0.833. Frame 4 is past the minimum and hides the view
    // instead.
    EXPECT_NEAR(view->calls[1].progress, 0.125f / 0.3f, 1e-5f);
    EXPECT_NEAR(view->calls[2].progress, 0.25f / 0.3f, 1e-5f);
}

TEST_F(AssetLevelSpawnerTest, ALevelSpawnsWithoutALoadingView) {
    StartHost(false);
    Request(1);
    ASSERT_EQ(FramesUntilSpawned(), 4);
    EXPECT_EQ(LevelObjects(), (std::multiset<std::string>{"Level B", "B Unit"}));
}

TEST_F(AssetLevelSpawnerTest, AFinishedLoadWaitsWhileTheSpawnIsLocked) {
    StartHost();
    // The lock is static and not part of the host, so it has to be released before the test ends
    // or later tests would not spawn.
    LevelSpawnerControl::LockLevelSpawn();
    Request(0);
    // Twelve frames of 1/8 s are 1.5 s, far beyond the minimum time, so only the lock can explain
    // the -1.
    EXPECT_EQ(FramesUntilSpawned(12), -1);
    EXPECT_TRUE(LevelObjects().empty());
    LevelSpawnerControl::UnlockLevelSpawn();
    // The wait was over long ago, so the very next frame spawns; unlocking does not start the
    // minimum time again.
    EXPECT_EQ(FramesUntilSpawned(), 1);
}

TEST_F(AssetLevelSpawnerTest, ReplayingALevelSpawnsAFreshCopyAndRemovesTheOldOne) {
    StartHost();
    SpawnFirstLevel();
    platform::Ref<platform::SceneObject> first(ActiveScene().Find("Level A"));
    Request(0);
    ASSERT_EQ(FramesUntilSpawned(), 4) << "a cached template still waits the minimum time";
    EXPECT_FALSE(first);
    EXPECT_EQ(LevelObjects(), (std::multiset<std::string>{"Level A", "A Unit", "A Deep"}));
    Frame(kDt);
    // Both loads use the same address, so releasing the old one must not drop the template that
    // the new copy still needs.
    EXPECT_TRUE(Run().GetAssets().IsCached("levels/a")) << "the new copy's template stays";
}

TEST_F(AssetLevelSpawnerTest, TurningTheHostOffWhileALevelLoadsLeavesNothingBehind) {
    StartHost();
    Request(0);
    // After one frame the load has started but the level has not spawned, which is the moment the
    // host is turned off.
    Frame(kDt);
    host->SetEnabled(false);
    // Four frames are as long as a spawn takes, so a load that outlived the host would have put
    // Level A into the scene by now.
    Frames(4, kDt);
    EXPECT_EQ(ActiveScene().Find("Level A"), nullptr);
    host->SetEnabled(true);
    Frame(kDt);  // the new host's time service reads 0 in its first run
    Request(1);
    ASSERT_EQ(FramesUntilSpawned(), 4);
    EXPECT_EQ(LevelObjects(), (std::multiset<std::string>{"Level B", "B Unit"}));
    EXPECT_EQ(ActiveScene().Find("Level A"), nullptr);
}

// ---- the provider ---------------------------------------------------------------------------

TEST_F(AssetLevelSpawnerTest, TheGroupRemovesItsOwnSignalsAroundTheSpawnerOfTheChosenMode) {
    for (LevelSpawnerMode mode :
         {LevelSpawnerMode::assetAddress, LevelSpawnerMode::sceneAdditive}) {
        LevelSpawnerProvider& provider = AddObject("Provider").AddComponent<LevelSpawnerProvider>();
        provider._spawnerMode = mode;
        provider._levels = platform::AssetRef<LevelsCollection>{"levels", levels};
        auto scenes = std::make_shared<AdditiveSceneModeSpawnConfig>();
        scenes->SceneNames = {"level_scene"};
        provider._additiveSceneSpawnerConfig =
            platform::AssetRef<AdditiveSceneModeSpawnConfig>{"scenes", scenes};
        // A world of its own, apart from any host; only the structure of the group is read and no
        // frame runs. It is declared before the systems, so it is destroyed after them.
        platform::ecs::World world;
        platform::ecs::Systems main(world, "Main");
        platform::ecs::Systems endFrame(world, "EndFrame");
        std::unique_ptr<platform::ecs::Systems> group = provider.GetSystems(world, endFrame, main);
        EXPECT_EQ(group->Name(), "LevelSpawner");
        const char* spawner = mode == LevelSpawnerMode::sceneAdditive ? "AdditiveSceneLoadSpawner"
                                                                      : "AssetLevelSpawner";
        // The order sets how long signals live. LevelSpawnedSignal is removed ahead of the
        // spawner, so one made in this run lasts until the next. SpawnLevelSignal is removed right
        // after the spawner, so a request is seen once.
        EXPECT_EQ(
            group->MemberLabels(),
            (std::vector<std::string>{"OneFrame<LevelSpawnedSignal>", spawner,
                                      "OneFrame<SpawnLevelSignal>", "SpawnedLevelCleanupSystem"}));
        EXPECT_TRUE(endFrame.MemberLabels().empty());
    }
}

// listSet tells an empty list (true) from a reference that was never assigned (false); both must
// end in the same error.
struct ConfigErrorCase {
    const char* name;
    LevelSpawnerMode mode;
    bool listSet;
};

class LevelConfigErrorTest : public AssetLevelSpawnerTest,
                             public ::testing::WithParamInterface<ConfigErrorCase> {};

TEST_P(LevelConfigErrorTest, AnEmptyOrMissingListIsReportedAndRequestsAreDropped) {
    const ConfigErrorCase& param = GetParam();
    LevelSpawnerProvider& provider = MakeProvider();
    provider._spawnerMode = param.mode;
    if (param.listSet) {
        provider._levels =
            platform::AssetRef<LevelsCollection>{"empty", std::make_shared<LevelsCollection>()};
        provider._additiveSceneSpawnerConfig = platform::AssetRef<AdditiveSceneModeSpawnConfig>{
            "empty", std::make_shared<AdditiveSceneModeSpawnConfig>()};
    }
    // Capturing starts before Start because the error is reported while the host builds its
    // systems.
    platform::LogCapture log;
    Start();
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "<color=darkblue>LevelSpawner:</color>"), 1);
    // The spawner is missing from the group, but the systems that remove signals stay. That is how
    // a request still disappears although nothing handles it.
    EXPECT_EQ(host->UpdateSystems()->FlattenedLabels(),
              (std::vector<std::string>{"LevelSpawner", "OneFrame<LevelSpawnedSignal>",
                                        "OneFrame<SpawnLevelSignal>", "SpawnedLevelCleanupSystem",
                                        "UpdateSystemsEndFrame", "FrameTimeSystem"}));
    Request(0);
    Frame(kDt);
    Frame(kDt);
    EXPECT_EQ(Count<SpawnLevelSignal>(), 0u);
    EXPECT_TRUE(view->calls.empty());
}

// The lambda names each case after its name field; GoogleTest needs these names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Configs, LevelConfigErrorTest,
    ::testing::Values(ConfigErrorCase{"EmptyLevels", LevelSpawnerMode::assetAddress, true},
                      ConfigErrorCase{"NoLevels", LevelSpawnerMode::assetAddress, false},
                      ConfigErrorCase{"EmptyScenes", LevelSpawnerMode::sceneAdditive, true},
                      ConfigErrorCase{"NoScenes", LevelSpawnerMode::sceneAdditive, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Modules::Core::level_test
