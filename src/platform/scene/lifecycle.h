#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace platform {

class SceneObject;
class SceneComponent;

// Calls the scene components' lifecycle hooks for the objects of loaded scenes and performs
// destruction at the end of the frame. Each frame hook (Update, FixedUpdate, LateUpdate) has its
// own list of the running components that take it, in the order they were enabled; a class
// whose default hook is reached once is left out of that hook from then on. An error raised by
// one component's hook is logged and does not stop the others.
class Lifecycle {
public:
    enum class FrameHook { Update, FixedUpdate, LateUpdate };

    Lifecycle() = default;
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;
    ~Lifecycle();

    // `root` became active in a loaded scene: Awake (once) and OnEnable down its hierarchy.
    void Activate(SceneObject& root);
    // `root` stops being active: OnDisable down its hierarchy.
    void Deactivate(SceneObject& root);
    // A component was added to an active object of a loaded scene.
    void Attach(SceneComponent& component);
    void Enable(SceneComponent& component);
    void Disable(SceneComponent& component);

    // Marks at once (references read as null), destroys at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(SceneComponent& component);
    // Runs OnDisable and OnDestroy down the hierarchy now; the caller then deletes the objects.
    void TearDown(SceneObject& root);

    void RunStarts();
    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    // Performs the destructions requested so far (and those requested while doing so).
    void FlushDestroyed();

    size_t RunningCount() const { return _runningCount; }
    // Running components the frame calls for `hook` (those of classes not yet known to lack it).
    size_t TakingHook(FrameHook hook) const;
    bool HasPendingDestroy() const {
        return !_pendingObjects.empty() || !_pendingComponents.empty();
    }

    // Components of the class numbered `classKey` do not override `hook`; kept for the run.
    static void NoteClassLacks(int classKey, FrameHook hook);
    static bool ClassLacks(int classKey, FrameHook hook);

private:
    struct HookList {
        std::vector<SceneComponent*> components;  // null: a hole left by a component gone
        size_t holes = 0;
    };

    void Run(FrameHook hook);
    static void CallFrameHook(SceneComponent& component, FrameHook hook);
    void Join(SceneComponent& component, FrameHook hook);
    void Leave(SceneComponent& component, FrameHook hook);
    void Compact();
    void CallDestroyHooks(SceneObject& root);

    std::array<HookList, 3> _hooks;
    size_t _runningCount = 0;
    int _iterating = 0;
    std::vector<SceneComponent*> _pendingStart;
    std::vector<SceneObject*> _pendingObjects;
    std::vector<SceneComponent*> _pendingComponents;
};

}  // namespace platform
