/*
 * Drives a Runtime frame by frame against small JSON scenes in a temporary directory and checks
 * what ran, in which order and at what time. The scenes hold PhaseProbe components that append to
 * one shared journal, and the first test's hooks write there too, so a single list shows how they
 * interleave. The fixture writes the scenes and empties the journal before each test; a test then
 * runs frames and takes the journal to compare or search it. Loading, unloading, template
 * placement and failures are judged by the state a frame leaves behind.
 */
#include "platform/app/runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// Journals the phases of the frame it takes part in, and the time it sees there.
class PhaseProbe : public SceneComponent {
public:
    // A function-local static, so probes built by the scene loader and the tests reach the same
    // list without being handed it. It outlives a test, which is why SetUp clears it.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string tag = "probe";
    // The string is the JSON key, so a component with "tag": "a" becomes a probe that journals
    // "a.Start" and so on.
    template <class V>
    void Fields(V& v) {
        v("tag", tag);
    }
    void Start() override { Journal().push_back(tag + ".Start"); }
    void FixedUpdate() override { Journal().push_back(tag + ".Fixed"); }
    void Update() override { Journal().push_back(tag + ".Update"); }
    void LateUpdate() override { Journal().push_back(tag + ".Late"); }
    void OnDestroy() override { Journal().push_back(tag + ".OnDestroy"); }
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scenes name the component by this string, so it has to be registered before a test
        // loads one.
        reflect::TypeRegistry::Register<PhaseProbe>("PhaseProbe");
        PhaseProbe::Journal().clear();
        // The position in this list is the build index: 0 is first, 1 is second. The extra scene
        // is not listed, so it is loaded by name.
        dir.Write("scenes/build.json", R"({"scenes": ["first", "second"]})");
        dir.Write(
            "scenes/first.json",
            R"({"objects": [{"name": "A", "components": [{"type": "PhaseProbe", "tag": "a"}]}]})");
        dir.Write(
            "scenes/second.json",
            R"({"objects": [{"name": "B", "components": [{"type": "PhaseProbe", "tag": "b"}]}]})");
        dir.Write(
            "scenes/extra.json",
            R"({"objects": [{"name": "X", "components": [{"type": "PhaseProbe", "tag": "x"}]}]})");
    }
    RuntimeSettings Settings() {
        RuntimeSettings settings;
        settings.assetsDir = dir.Path();
        return settings;
    }
    // Swapping empties the journal as it is read, so each call returns just the entries made since
    // the last one. Tests also call it to discard entries they do not check.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(PhaseProbe::Journal());
        return taken;
    }

    testing_support::TempDir dir;
};

TEST_F(RuntimeTest, OneFrameRunsFixedStepsThenUpdateThenLateUpdate) {
    Runtime runtime(Settings());
    std::vector<std::string> hooks;
    // Runs once per fixed step, after the components' FixedUpdate, and gets the step length, not
    // the frame's time.
    runtime.AddHook(FramePhase::FixedStep, [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        PhaseProbe::Journal().push_back("physics");
    });
    runtime.AddHook(FramePhase::AfterRoutines,
                    [&](float) { PhaseProbe::Journal().push_back("tweens"); });
    runtime.Scenes().LoadSceneNow(0);
    runtime.Frame(0.045f);  // two physics steps fit
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Fixed", "physics", "a.Fixed",
                                                "physics", "a.Update", "tweens", "a.Late"}));
    runtime.Frame(0.015f);  // the 0.005 s left over plus this one make one more step
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a.Fixed", "physics", "a.Update", "tweens", "a.Late"}));
}

TEST_F(RuntimeTest, HooksAddedOrRemovedByAHookTakeEffectSafely) {
    Runtime runtime(Settings());
    std::vector<std::string> ran;
    int second = 0;
    int self = 0;
    // The first removes the second; the third removes itself, its captures still in use after,
    // and adds enough hooks to move every entry's storage.
    runtime.AddHook(FramePhase::Camera, [&](float) {
        ran.push_back("first");
        // Captured by reference, because the id is known only after this hook has been added.
        runtime.RemoveHook(second);
    });
    second = runtime.AddHook(FramePhase::Camera, [&](float) { ran.push_back("second"); });
    const std::string name = "third";
    // The copy of name lives inside the hook itself. The push_back after RemoveHook reads it
    // there, so the running hook must not be destroyed before it returns.
    self = runtime.AddHook(FramePhase::Camera, [&, name](float) {
        runtime.RemoveHook(self);
        for (int i = 0; i < 64; ++i) {
            runtime.AddHook(FramePhase::Camera, [&](float) { ran.push_back("added"); });
        }
        ran.push_back(name);
    });
    runtime.Frame(0.016f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}))
        << "a removed hook no longer runs; added ones wait for the next frame";
    ran.clear();
    runtime.Frame(0.016f);
    // The first hook plus the 64 added ones. The first also removes second once more in this
    // frame, although that id no longer has a hook.
    ASSERT_EQ(ran.size(), 65u);
    EXPECT_EQ(ran.front(), "first");
    EXPECT_EQ(ran.back(), "added");
}

TEST_F(RuntimeTest, TimeIsClampedAndScaled) {
    Runtime runtime(Settings());
    runtime.Frame(2.0f);
    EXPECT_FLOAT_EQ(runtime.Clock().deltaTime, 0.333f) << "a long frame counts as 0.333 s";
    EXPECT_FLOAT_EQ(runtime.Clock().unscaledDeltaTime, 2.0f);
    // Half speed turns the 0.1 s frame into 0.05 s, so time is 0.333 + 0.05 = 0.383, while
    // unscaled time adds the full lengths: 2.0 + 0.1 = 2.1.
    runtime.Clock().timeScale = 0.5f;
    runtime.Frame(0.1f);
    EXPECT_FLOAT_EQ(runtime.Clock().deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(runtime.Clock().time, 0.383f);
    EXPECT_FLOAT_EQ(runtime.Clock().unscaledTime, 2.1f);
    runtime.Clock().timeScale = 0.0f;
    Take();
    // Loaded only now, so that the probe's Start falls into the paused frame.
    runtime.Scenes().LoadSceneNow(0);
    runtime.Frame(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.Late"}))
        << "no physics steps while paused";
}

TEST_F(RuntimeTest, SceneLoadReplacesScenesAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    Runtime runtime(Settings());
    runtime.Scenes().LoadSceneNow(0);
    SceneObject* kept = runtime.Scenes().ActiveScene()->Find("A");
    runtime.Scenes().DontDestroyOnLoad(*kept);
    runtime.Scenes().ActiveScene()->AddRoot(std::make_unique<SceneObject>("Temporary"));
    // A Ref and not a pointer, because the scene change destroys the object and the test then asks
    // whether the reference has become empty.
    Ref<SceneObject> temporary(runtime.Scenes().ActiveScene()->Find("Temporary"));
    runtime.Frame(0.01f);
    Take();

    runtime.Scenes().LoadScene(1);
    EXPECT_EQ(runtime.Scenes().ActiveScene()->Name(), "first") << "not before the frame ends";
    runtime.Frame(0.01f);
    EXPECT_EQ(runtime.Scenes().ActiveScene()->Name(), "second");
    EXPECT_EQ(runtime.Scenes().ActiveScene()->BuildIndex(), 1);
    EXPECT_FALSE(temporary);
    // The same address shows that the object was moved to the persistent scene, not copied or
    // loaded again.
    EXPECT_EQ(runtime.Scenes().Persistent().Find("A"), kept);
    runtime.Frame(0.01f);
    // Holds the calls of two frames, the one that switched scenes and the one after, so the checks
    // search it instead of comparing the whole list.
    std::vector<std::string> calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a.Update"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.Update"), calls.end());
}

TEST_F(RuntimeTest, AdditiveScenesLoadAsynchronouslyAndUnload) {
    Runtime runtime(Settings());
    runtime.Scenes().LoadSceneNow(0);
    auto load = runtime.Scenes().LoadSceneAdditiveAsync("extra");
    EXPECT_FALSE(load->IsDone());
    // Each pass gives the load some real time and then a frame in which it can finish. The cap
    // makes a load that never finishes fail the test instead of hanging it.
    for (int i = 0; i < 1000 && !load->IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runtime.Frame(0.01f);
    }
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_EQ(load->Progress(), 1.0f);
    ASSERT_NE(runtime.Scenes().FindScene("extra"), nullptr);
    EXPECT_EQ(runtime.Scenes().ActiveScene()->Name(), "first") << "additive scenes are not active";
    Take();

    auto unload = runtime.Scenes().UnloadSceneAsync("extra");
    runtime.Frame(0.01f);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(runtime.Scenes().FindScene("extra"), nullptr);
    std::vector<std::string> calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "x.OnDestroy"), calls.end());

    LogCapture log;
    auto missing = runtime.Scenes().LoadSceneAdditiveAsync("nowhere");
    for (int i = 0; i < 1000 && !missing->IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runtime.Frame(0.01f);
    }
    EXPECT_TRUE(missing->Failed());
    EXPECT_TRUE(log.Contains("scenes/nowhere: missing asset"));
    EXPECT_FALSE(runtime.Scenes().FatalError()) << "a failed additive load is not fatal";
}

TEST_F(RuntimeTest, ABrokenSceneIsFatalAndLeavesTheOldOneRunning) {
    dir.Write("scenes/second.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    LogCapture log;
    Runtime runtime(Settings());
    runtime.Scenes().LoadSceneNow(0);
    runtime.Scenes().LoadScene(1);
    runtime.Frame(0.01f);
    ASSERT_TRUE(runtime.Scenes().FatalError());
    EXPECT_NE(runtime.Scenes().FatalError()->find("scenes/second: /objects/0/components/0/type"),
              std::string::npos);
    EXPECT_EQ(runtime.Scenes().ActiveScene()->Name(), "first");
    // Only indices 0 and 1 exist. LoadSceneNow throws to its caller, whereas the failed LoadScene
    // above left its error in FatalError during the frame.
    EXPECT_THROW(runtime.Scenes().LoadSceneNow(7), AssetError);
}

TEST_F(RuntimeTest, InstantiatedTemplatesWakeInTheActiveScene) {
    dir.Write(
        "templates/unit.json",
        R"({"components": [{"type": "PhaseProbe", "tag": "unit"}], "children": [{"name": "Child"}]})");
    Runtime runtime(Settings());
    runtime.Scenes().LoadSceneNow(0);
    auto unit = runtime.GetAssets().LoadTemplate("templates/unit");
    SceneObject& placed =
        runtime.Scenes().Instantiate(*unit, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(placed.GetScene(), runtime.Scenes().ActiveScene());
    EXPECT_EQ(placed.GetTransform().Position(), glm::vec3(1, 2, 3));
    SceneObject* parent = runtime.Scenes().ActiveScene()->Find("A");
    // Moves the parent off the origin so that world and local positions differ: taken as local,
    // (1, 2, 3) would end up at (11, 2, 3).
    parent->GetTransform().SetPosition({10, 0, 0});
    SceneObject& nested =
        runtime.Scenes().Instantiate(*unit, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), parent);
    EXPECT_EQ(nested.Parent(), parent);
    EXPECT_EQ(nested.GetTransform().Position(), glm::vec3(1, 2, 3))
        << "position is a world position";
    runtime.Frame(0.01f);
    std::vector<std::string> calls = Take();
    // One update for each placed instance; the template's prototype has the same probe but is not
    // updated.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "unit.Update"), 2);
    EXPECT_TRUE(unit->Prototype().GetComponent<PhaseProbe>() != nullptr);
}

}  // namespace
}  // namespace platform
