// Levels loaded as additive scenes: the old level goes 0.2 s after a request, its scene is
// unloaded before the next one loads, and the active elements of the new scene are bound.
#include <gtest/gtest.h>

#include "core/level_loading/level_test_support.h"
#include "core/view_binding/entity_ref.h"

namespace Modules::Core::level_test {
namespace {

// Writes two scene files, starts a host whose provider loads levels as additive scenes, requests
// levels by list index and checks after the frames which scenes are loaded, which objects are
// bound and what the loading view was told. StartHost comes first in a test, because it sets the
// switch mode and hands over the config before Start. SpawnFirstLevel then brings lvl_a on screen,
// and a second request replaces it with lvl_b.
class AdditiveSceneSpawnerTest : public LevelHostFixture {
protected:
    void SetUp() override {
        LevelHostFixture::SetUp();
        dir.Write("scenes/lvl_a.json", R"({"objects": [
            {"name": "A Root", "components": [{"type": "ViewElement"}], "children": [
                {"name": "A Child", "components": [{"type": "ViewElement"}]},
                {"name": "A Off", "active": false, "components": [{"type": "ViewElement"}]}]},
            {"name": "A Inactive Root", "active": false, "components": [{"type": "ViewElement"}]},
            {"name": "A Second", "components": [{"type": "ViewElement"}]}]})");
        dir.Write("scenes/lvl_b.json", R"({"objects": [
            {"name": "B Root", "components": [{"type": "ViewElement"}]}]})");
        scenes = std::make_shared<AdditiveSceneModeSpawnConfig>();
        scenes->SceneNames = {"lvl_a", "lvl_b"};
    }
    void StartHost(SceneSwitchMode mode = SceneSwitchMode::KeepMainSceneAsActive) {
        scenes->SwitchMode = mode;
        LevelSpawnerProvider& provider = MakeProvider();
        provider._spawnerMode = LevelSpawnerMode::sceneAdditive;
        provider._additiveSceneSpawnerConfig =
            platform::AssetRef<AdditiveSceneModeSpawnConfig>{"scenes", scenes};
        Start();
    }
    bool Loaded(const std::string& name) { return Run().Scenes().FindScene(name) != nullptr; }
    // Runs one frame past the spawn so that the first LevelSpawnedSignal is gone; a test that
    // waits for the next signal would otherwise stop at once. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void SpawnFirstLevel() {
        Request(0);
        ASSERT_EQ(FramesUntilSpawned(), 4);
        Frame(kDt);
    }

    std::shared_ptr<AdditiveSceneModeSpawnConfig> scenes;
};

TEST_F(AdditiveSceneSpawnerTest, TheActiveElementsOfTheLoadedSceneBecomeLevelEntities) {
    StartHost();
    SpawnFirstLevel();
    EXPECT_TRUE(Loaded("lvl_a"));
    // A multiset keeps duplicates, so an object bound twice would show up as a repeated name.
    EXPECT_EQ(LevelObjects(), (std::multiset<std::string>{"A Root", "A Child", "A Second"}));
    platform::ecs::World& world = World();
    for (platform::ecs::Entity entity : world.GetPool<SceneView>().Entities()) {
        EXPECT_TRUE(world.Has<LevelEntityTag>(entity));
    }
    platform::Scene& level = *Run().Scenes().FindScene("lvl_a");
    EXPECT_EQ(level.Find("A Inactive Root")->GetComponent<EntityRef>(), nullptr);
    EXPECT_EQ(level.Find("A Root/A Off")->GetComponent<EntityRef>(), nullptr);
    EXPECT_EQ(Count<AdditiveSceneLoadOperation>(), 0u) << "the operation is done with";
    EXPECT_EQ(view->Names(), (std::vector<std::string>{"show", "progress", "hide"}));
}

TEST_F(AdditiveSceneSpawnerTest,
       TheOldLevelGoesAfterTwoTenthsAndItsSceneIsUnloadedBeforeTheNextLoads) {
    StartHost();
    SpawnFirstLevel();
    // The Ref turns false once the object is destroyed, which a raw pointer could not tell.
    platform::Ref<platform::SceneObject> oldRoot(Run().Scenes().FindScene("lvl_a")->Find("A Root"));
    view->calls.clear();

    Request(1);
    // 1/16 s is exact in binary, so the summed times carry no rounding. Frame 4 reads 3/16 =
    // 0.1875 s, still under 0.2, and frame 5 reads 4/16 = 0.25 s, hence the 5 expected below.
    const float dt = 0.0625f;
    int entitiesGone = -1;
    int sceneUnloaded = -1;
    int spawned = -1;
    for (int frame = 1; frame <= 30 && spawned < 0; ++frame) {
        Frame(dt);
        EXPECT_FALSE(Loaded("lvl_a") && Loaded("lvl_b")) << "frame " << frame;
        if (entitiesGone < 0 && LevelObjects().empty()) {
            entitiesGone = frame;
        }
        if (sceneUnloaded < 0 && !Loaded("lvl_a")) {
            sceneUnloaded = frame;
        }
        if (Count<LevelSpawnedSignal>() > 0) {
            spawned = frame;
        }
    }
    // The request is taken in frame 1 at time T; frame k's run reads T + (k - 1) / 16.
    EXPECT_EQ(entitiesGone, 5) << "the first run later than 0.2 s after the request";
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(sceneUnloaded, 5) << "the unload starts with the removal";
    // This also fails when no spawn came within 30 frames, since spawned then stays -1.
    EXPECT_GT(spawned, sceneUnloaded);
    EXPECT_EQ(LevelObjects(), (std::multiset<std::string>{"B Root"}));
    EXPECT_TRUE(Loaded("lvl_b"));

    std::vector<float> progress;
    for (const RecordingView::Call& call : view->calls) {
        if (call.what == "progress") {
            progress.push_back(call.progress);
        }
    }
    EXPECT_EQ(view->calls.front().what, "show");
    EXPECT_EQ(view->calls.back().what, "hide");
    // The values equal the seconds since the request in frames 2, 3 and 4: 1/16, 2/16 and 3/16.
    // Exact comparison works because each is an exact float.
    EXPECT_EQ(progress, (std::vector<float>{0.0625f, 0.125f, 0.1875f}));
}

TEST_F(AdditiveSceneSpawnerTest, EveryRequestInAFrameStartsAnOperationOfItsOwn) {
    StartHost();
    Request(0);
    Request(1);
    // One frame is enough to turn both requests into operations, and stopping here catches the two
    // before either is done with.
    Frame(kDt);
    std::multiset<std::string> targets;
    platform::ecs::World& world = World();
    for (platform::ecs::Entity entity : world.GetPool<AdditiveSceneLoadOperation>().Entities()) {
        targets.insert(world.Get<AdditiveSceneLoadOperation>(entity).TargetSceneName);
    }
    EXPECT_EQ(targets, (std::multiset<std::string>{"lvl_a", "lvl_b"}));
    EXPECT_EQ(view->Names(), (std::vector<std::string>{"show", "show"}));
    EXPECT_EQ(Count<SpawnLevelSignal>(), 0u);
}

struct SwitchModeCase {
    SceneSwitchMode mode;
    const char* firstActive;
    const char* secondActive;
};

class SceneSwitchModeTest : public AdditiveSceneSpawnerTest,
                            public ::testing::WithParamInterface<SwitchModeCase> {};

TEST_P(SceneSwitchModeTest, TheActiveSceneFollowsTheSwitchMode) {
    StartHost(GetParam().mode);
    SpawnFirstLevel();
    EXPECT_EQ(Run().Scenes().ActiveScene()->Name(), GetParam().firstActive);
    Request(1);
    ASSERT_GT(FramesUntilSpawned(), 0);
    EXPECT_EQ(Run().Scenes().ActiveScene()->Name(), GetParam().secondActive);
    // Holds in both modes, so the old scene has to go even when it was the active one.
    EXPECT_FALSE(Loaded("lvl_a"));
    EXPECT_NE(host->GetWorld(), nullptr) << "the host's scene stayed loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SceneSwitchModeTest,
    ::testing::Values(SwitchModeCase{SceneSwitchMode::KeepMainSceneAsActive, "boot", "boot"},
                      SwitchModeCase{SceneSwitchMode::SetLevelSceneAsActive, "lvl_a", "lvl_b"}));

}  // namespace
}  // namespace Modules::Core::level_test
