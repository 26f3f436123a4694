#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class SceneObject;
class SceneComponent;

// Calls the scene components' lifecycle hooks for the objects of loaded scenes, keeps the list
// of running components in the order they were enabled, and performs destruction at the end
// of the frame. An error raised by one component's hook is logged and does not stop the others.
class Lifecycle {
public:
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

    size_t RunningCount() const { return _running.size() - _holes; }
    bool HasPendingDestroy() const {
        return !_pendingObjects.empty() || !_pendingComponents.empty();
    }

private:
    enum class Hook { Update, FixedUpdate, LateUpdate };
    void Run(Hook hook);
    void Compact();
    void CallDestroyHooks(SceneObject& root);

    std::vector<SceneComponent*> _running;
    size_t _holes = 0;
    int _iterating = 0;
    std::vector<SceneComponent*> _pendingStart;
    std::vector<SceneObject*> _pendingObjects;
    std::vector<SceneComponent*> _pendingComponents;
};

}  // namespace platform
