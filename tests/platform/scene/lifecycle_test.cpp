/*
 * Checks when a component's hooks run as its object enters a scene, is switched on and off, moved,
 * destroyed or unloaded. Components write the calls they note into one shared journal; a test acts
 * on the scene, plays the frame phases through the Lifecycle and compares the journal with the
 * expected order. Taking the journal also empties it, so a comparison covers just the calls since
 * the last one. A second group of tests uses components that override only some frame hooks and
 * counts how many the Lifecycle keeps for each hook.
 */
#include "platform/scene/lifecycle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Records every lifecycle call as "<name>.<hook>".
class Probe : public SceneComponent {
public:
    Probe(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (throwInUpdate) {
            throw std::runtime_error("probe failure");
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    bool throwInUpdate = false;

private:
    void Note(const char* hook) { _journal.push_back(_name + "." + hook); }
    Journal& _journal;
    std::string _name;
};

class LifecycleTest : public ::testing::Test {
protected:
    std::unique_ptr<SceneObject> MakeObject(const std::string& name, bool active = true) {
        auto object = std::make_unique<SceneObject>(name);
        // Set while the object is outside a scene, so no hook runs here, and an inactive object
        // later enters the scene without waking.
        object->SetActive(active);
        object->AddComponent<Probe>(journal, name);
        return object;
    }
    void Frame() {
        // Starts come before updates so that a new component has started when it is first updated,
        // and deletion comes last so that objects destroyed during the frame keep their memory
        // until then.
        lifecycle.RunStarts();
        lifecycle.RunUpdate();
        lifecycle.RunLateUpdate();
        lifecycle.FlushDestroyed();
    }
    Journal Take() {
        Journal taken;
        taken.swap(journal);
        return taken;
    }

    // Members are destroyed in reverse order: the scene goes first, while the lifecycle and the
    // journal its probes refer to still exist.
    Journal journal;
    Lifecycle lifecycle;
    Scene scene{"test", 0, lifecycle};
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeTheFirstUpdate) {
    auto root = MakeObject("a");
    root->AddChild(MakeObject("b"));
    EXPECT_TRUE(journal.empty()) << "objects outside a scene never run";
    scene.AddRoot(std::move(root));
    // Waking goes object by object, a parent's Awake and OnEnable before its child's, whereas the
    // frame below finishes one phase for both objects before the next begins.
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                               "b.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivated) {
    SceneObject& root = scene.AddRoot(MakeObject("a", false));
    // The child is active by itself and is held back only by its parent, so activating the root
    // alone wakes both.
    SceneObject& child = root.AddChild(MakeObject("b"));
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    root.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    root.SetActive(false);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "b.OnDisable"}));
    root.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"a.OnEnable", "b.OnEnable"})) << "Awake runs once";
    Frame();
    // The first Frame ran while the object was inactive, so Start is still due and comes ahead of
    // the first Update.
    EXPECT_EQ(Take().front(), "a.Start");
}

TEST_F(LifecycleTest, DisabledComponentsAreNotUpdated) {
    SceneObject& root = scene.AddRoot(MakeObject("a"));
    Frame();
    Take();
    root.GetComponent<Probe>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), Journal{"a.OnDisable"});
    root.GetComponent<Probe>()->SetEnabled(true);
    Frame();
    // Awake and Start are absent: enabling again brings back the updates without repeating the
    // one-time hooks.
    EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedToALiveObjectWakesAtOnce) {
    SceneObject& root = scene.AddRoot(std::make_unique<SceneObject>("root"));
    root.AddComponent<Probe>(journal, "late");
    EXPECT_EQ(Take(), (Journal{"late.Awake", "late.OnEnable"}));
}

TEST_F(LifecycleTest, DestructionIsSeenAtOnceAndHappensAtTheEndOfTheFrame) {
    SceneObject& root = scene.AddRoot(MakeObject("a"));
    SceneObject& child = root.AddChild(MakeObject("b"));
    Ref<SceneObject> rootRef(&root);
    Ref<SceneObject> childRef(&child);
    Ref<Probe> probeRef(child.GetComponent<Probe>());
    Frame();
    Take();

    lifecycle.Destroy(child);
    lifecycle.Destroy(root);  // parent and child in the same frame: deleted once, no crash
    EXPECT_FALSE(rootRef) << "alive checks see the destruction at once";
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(scene.Roots().size(), 1u) << "the memory stays until the end of the frame";

    lifecycle.RunUpdate();
    EXPECT_TRUE(Take().empty()) << "destroyed objects are not updated";
    lifecycle.FlushDestroyed();
    // Teardown follows the tree, parent before child, although the child was destroyed first, and
    // each hook appears once.
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    SceneObject& root = scene.AddRoot(MakeObject("a"));
    Probe* probe = root.GetComponent<Probe>();
    Frame();
    Take();
    lifecycle.Destroy(*probe);
    EXPECT_EQ(root.GetComponent<Probe>(), nullptr) << "lookups skip destroyed components";
    Frame();
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(root.Components().empty());
    EXPECT_FALSE(root.IsDestroyed());
}

TEST_F(LifecycleTest, EnabledThenDestroyedInOneFrameNeverStarts) {
    SceneObject& root = scene.AddRoot(MakeObject("a"));
    // The probe woke inside AddRoot but no frame has run yet, so its Start is pending and has to
    // be dropped.
    lifecycle.Destroy(root);
    Frame();
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    SceneObject& a = scene.AddRoot(MakeObject("a"));
    // Added after a, so its Update is reached only if the exception from a is caught per
    // component.
    scene.AddRoot(MakeObject("b"));
    a.GetComponent<Probe>()->throwInUpdate = true;
    Frame();
    Journal calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.Update"), calls.end());
    EXPECT_EQ(log.Count(LogLevel::Error, "probe failure"), 1);
}

TEST_F(LifecycleTest, SceneUnloadTearsEverythingDown) {
    SceneObject& root = scene.AddRoot(MakeObject("a"));
    root.AddChild(MakeObject("b"));
    Frame();
    Take();
    lifecycle.Destroy(*root.Child(0));  // pending destruction inside the unloaded tree
    scene.Unload();
    // The child that was waiting to be destroyed gets its hooks once, as part of the unload.
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    lifecycle.FlushDestroyed();  // must not touch the deleted child
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(LifecycleTest, ReparentingIntoAnInactiveParentDisables) {
    SceneObject& a = scene.AddRoot(MakeObject("a"));
    SceneObject& hidden = scene.AddRoot(MakeObject("hidden", false));
    Take();
    // a leaves the roots and takes on the inactive state of hidden, whose own probe has never
    // woken; going back to the roots enables a again without a second Awake.
    a.SetParent(&hidden);
    EXPECT_EQ(Take(), Journal{"a.OnDisable"});
    EXPECT_EQ(scene.Roots().size(), 1u);
    a.SetParent(nullptr);
    EXPECT_EQ(Take(), Journal{"a.OnEnable"});
}

// Frame hooks of classes that override some of them; each call is noted as "<name>.<hook>".
class Noting : public SceneComponent {
public:
    // Must be called before a hook notes anything. Adding a component to an object in a scene runs
    // Awake and OnEnable before Add gets to call this, so classes derived from Noting cannot use
    // Note in those two: _journal is still null then.
    void Record(Journal& journal, std::string name) {
        _journal = &journal;
        _name = std::move(name);
    }

protected:
    void Note(const char* hook) { _journal->push_back(_name + "." + hook); }

private:
    Journal* _journal = nullptr;
    std::string _name;
};
class Silent final : public Noting {};
class Updating : public Noting {
public:
    void Update() override { Note("Update"); }
};
// Inherits its Update override instead of declaring one, and must still be counted as taking the
// hook.
class DerivedFromUpdating final : public Updating {};
class LateOnly : public Noting {
public:
    void LateUpdate() override { Note("LateUpdate"); }
};
class LateThenUpdating final : public LateOnly {
public:
    void Update() override { Note("Update"); }
};
class FixedOnly final : public Noting {
    void FixedUpdate() override { Note("FixedUpdate"); }  // an override may be private
};

class FrameHooksTest : public LifecycleTest {
protected:
    template <class T>
    T& Add(const std::string& name) {
        auto& component = scene.AddRoot(std::make_unique<SceneObject>(name)).AddComponent<T>();
        component.Record(journal, name);
        return component;
    }
    void FixedAndFrame() {
        lifecycle.RunStarts();
        lifecycle.RunFixedUpdate();
        Frame();
    }
};

TEST_F(FrameHooksTest, EachHookReachesOnlyClassesThatOverrideItInTheOrderTheyWereEnabled) {
    Add<Updating>("a");
    Add<Silent>("b");
    Add<LateOnly>("c");
    Add<DerivedFromUpdating>("d");
    Add<FixedOnly>("e");
    Add<LateThenUpdating>("f");
    Add<Updating>("g");
    // Calls are grouped by hook, and within a hook they follow the order of enabling: a, d, f, g
    // for Update and c, f for LateUpdate. b overrides nothing and is absent.
    const Journal expected = {"e.FixedUpdate", "a.Update",     "d.Update",    "f.Update",
                              "g.Update",      "c.LateUpdate", "f.LateUpdate"};
    // The first frame finds out which classes lack which hooks; later ones skip them.
    for (const char* frame : {"first frame", "second frame", "third frame"}) {
        SCOPED_TRACE(frame);
        FixedAndFrame();
        EXPECT_EQ(Take(), expected);
    }
    EXPECT_EQ(lifecycle.TakingHook(Lifecycle::FrameHook::Update), 4u);
    EXPECT_EQ(lifecycle.TakingHook(Lifecycle::FrameHook::FixedUpdate), 1u);
    EXPECT_EQ(lifecycle.TakingHook(Lifecycle::FrameHook::LateUpdate), 2u);
    EXPECT_EQ(lifecycle.RunningCount(), 7u);
}

TEST_F(FrameHooksTest, AClassKnownToLackAHookNeverJoinsItsListAndANewClassJoinsEveryHookOnce) {
    // Only this test uses it: nothing is known about it before.
    class NewLateThenUpdating final : public LateOnly {
    public:
        void Update() override { Note("Update"); }
    };
    Add<Silent>("a");
    Add<LateOnly>("b");
    FixedAndFrame();
    ASSERT_EQ(Take(), Journal{"b.LateUpdate"});
    struct Row {
        const char* name;
        Lifecycle::FrameHook hook;
        size_t known;    // after a frame with the first two
        size_t added;    // once three more are added
        size_t settled;  // after a frame with them
    };
    // A class not yet seen joins all three lists until a frame shows what it lacks. For
    // FixedUpdate that gives 0, then 1 with e, then 0 again; for LateUpdate 1 from b, then 3 with
    // d and e, and all three stay.
    const std::vector<Row> rows = {
        {"Update", Lifecycle::FrameHook::Update, 0, 1, 1},
        {"FixedUpdate", Lifecycle::FrameHook::FixedUpdate, 0, 1, 0},
        {"LateUpdate", Lifecycle::FrameHook::LateUpdate, 1, 3, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lifecycle.TakingHook(row.hook), row.known);
    }
    Add<Silent>("c");
    Add<LateOnly>("d");
    Add<NewLateThenUpdating>("e");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lifecycle.TakingHook(row.hook), row.added) << "at once, before any frame";
    }
    FixedAndFrame();
    EXPECT_EQ(Take(), (Journal{"e.Update", "b.LateUpdate", "d.LateUpdate", "e.LateUpdate"}));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lifecycle.TakingHook(row.hook), row.settled);
    }
}

TEST_F(FrameHooksTest, ReenabledComponentsMoveToTheEndOfEveryHookTheyTake) {
    auto& a = Add<LateThenUpdating>("a");
    Add<Updating>("b");
    Add<LateOnly>("c");
    FixedAndFrame();
    Take();
    a.SetEnabled(false);
    FixedAndFrame();
    EXPECT_EQ(Take(), (Journal{"b.Update", "c.LateUpdate"}));
    // Update held a, b and LateUpdate a, c; enabling a again puts it behind b in one and behind c
    // in the other, not back in its old place.
    a.SetEnabled(true);
    FixedAndFrame();
    EXPECT_EQ(Take(), (Journal{"b.Update", "a.Update", "c.LateUpdate", "a.LateUpdate"}));
}

}  // namespace
}  // namespace platform
