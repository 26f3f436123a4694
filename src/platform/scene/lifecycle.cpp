/*
 * Takes components through Awake, OnEnable, Start, the frame hooks, OnDisable and OnDestroy.
 * Activate wakes and enables a tree; Enable puts a component in the hook lists and queues its
 * Start. The frame passes skip components that have not started, so RunStarts must run before a
 * new one takes part. Destroy only marks and queues, and FlushDestroyed later calls the last hooks
 * and frees the memory. Hooks may call back into all of this, so state is changed before a hook is
 * called, and list entries are blanked rather than erased until Compact can close the gaps.
 */
#include "platform/scene/lifecycle.h"

#include <exception>
#include <unordered_set>

#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

// Calls one hook, logging (not propagating) what it raises, so one faulty component cannot
// stop the frame for every other.
template <class F>
void CallHook(SceneComponent& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(component.TypeName() + "." + hook + " on " + component.GetObject().Path() +
                   ": " + error.what());
    }
}

// Enable, Disable and Compact go through this list, so a frame hook missing from it would never be
// joined, left or compacted.
constexpr std::array<Lifecycle::FrameHook, 3> kFrameHooks = {Lifecycle::FrameHook::Update,
                                                             Lifecycle::FrameHook::FixedUpdate,
                                                             Lifecycle::FrameHook::LateUpdate};

size_t Index(Lifecycle::FrameHook hook) {
    return static_cast<size_t>(hook);
}

// Per class key, one bit per frame hook the class is known not to override. Hooks run on the
// main thread only.
std::vector<unsigned char>& LackedHooks() {
    static std::vector<unsigned char> lacked;
    return lacked;
}

}  // namespace

Lifecycle::~Lifecycle() = default;

void Lifecycle::Activate(SceneObject& root) {
    // Index loops: hooks may add components and children.
    for (size_t i = 0; i < root._components.size(); ++i) {
        // Asked again before each component, because the hooks of the one before may have switched
        // off or destroyed the object.
        if (!root.ActiveInHierarchy() || root.IsDestroyed()) {
            return;
        }
        Attach(*root._components[i]);
    }
    for (size_t i = 0; i < root._children.size(); ++i) {
        SceneObject& child = *root._children[i];
        if (child._activeSelf && root.ActiveInHierarchy()) {
            Activate(child);
        }
    }
}

void Lifecycle::Deactivate(SceneObject& root) {
    for (size_t i = 0; i < root._components.size(); ++i) {
        SceneComponent& component = *root._components[i];
        // _enabled is left as it is, so a later Activate brings back the components that were on.
        if (component._running) {
            Disable(component);
        }
    }
    for (size_t i = 0; i < root._children.size(); ++i) {
        SceneObject& child = *root._children[i];
        if (child._activeSelf) {
            Deactivate(child);
        }
    }
}

void Lifecycle::Attach(SceneComponent& component) {
    if (component.IsDestroyed()) {
        return;
    }
    if (!component._awoken) {
        // Set before the call, so an Attach from inside Awake does not wake the component twice.
        // An Awake that raises still counts as done.
        component._awoken = true;
        CallHook(component, "Awake", [&] { component.Awake(); });
    }
    // Tested after Awake, which may have disabled or destroyed the component, switched off its
    // object or already enabled it.
    if (component._enabled && !component._running && !component.IsDestroyed() &&
        component.GetObject().ActiveInHierarchy()) {
        Enable(component);
    }
}

void Lifecycle::Enable(SceneComponent& component) {
    if (component._running || component.IsDestroyed()) {
        return;
    }
    // All bookkeeping is finished before OnEnable runs, so a Disable from inside that hook finds
    // the component listed and can undo it.
    component._running = true;
    ++_runningCount;
    const int classKey = component.ClassKey();
    for (FrameHook hook : kFrameHooks) {
        if (!ClassLacks(classKey, hook)) {
            Join(component, hook);
        }
    }
    if (!component._started) {
        // A component enabled, disabled and enabled again before RunStarts is queued twice; the
        // _started test there drops the second entry.
        _pendingStart.push_back(&component);
    }
    CallHook(component, "OnEnable", [&] { component.OnEnable(); });
}

void Lifecycle::Disable(SceneComponent& component) {
    if (!component._running) {
        return;
    }
    component._running = false;
    --_runningCount;
    for (FrameHook hook : kFrameHooks) {
        Leave(component, hook);
    }
    CallHook(component, "OnDisable", [&] { component.OnDisable(); });
}

void Lifecycle::Join(SceneComponent& component, FrameHook hook) {
    HookList& list = _hooks[Index(hook)];
    // Remembering the position lets Leave find the entry without a search. The component must not
    // be in this list already, or its older entry could no longer be removed.
    component._hookIndex[Index(hook)] = static_cast<int>(list.components.size());
    list.components.push_back(&component);
}

void Lifecycle::Leave(SceneComponent& component, FrameHook hook) {
    int& index = component._hookIndex[Index(hook)];
    if (index < 0) {
        return;
    }
    HookList& list = _hooks[Index(hook)];
    // Erasing would shift the later entries, upsetting a running pass and the positions the other
    // components remember.
    list.components[static_cast<size_t>(index)] = nullptr;
    ++list.holes;
    index = -1;
}

void Lifecycle::CallFrameHook(SceneComponent& component, FrameHook hook) {
    switch (hook) {
        case FrameHook::Update:
            CallHook(component, "Update", [&] { component.Update(); });
            break;
        case FrameHook::FixedUpdate:
            CallHook(component, "FixedUpdate", [&] { component.FixedUpdate(); });
            break;
        case FrameHook::LateUpdate:
            CallHook(component, "LateUpdate", [&] { component.LateUpdate(); });
            break;
    }
}

size_t Lifecycle::TakingHook(FrameHook hook) const {
    const HookList& list = _hooks[Index(hook)];
    // Blanked entries still count in the size: 10 entries with 3 holes make 7 components.
    return list.components.size() - list.holes;
}

void Lifecycle::NoteClassLacks(int classKey, FrameHook hook) {
    std::vector<unsigned char>& lacked = LackedHooks();
    const size_t key = static_cast<size_t>(classKey);
    if (key >= lacked.size()) {
        lacked.resize(key + 1, 0);
    }
    // Each hook has its own bit, so an index of 2 sets the value 4 and leaves the others alone.
    lacked[key] |= static_cast<unsigned char>(1u << Index(hook));
}

bool Lifecycle::ClassLacks(int classKey, FrameHook hook) {
    const std::vector<unsigned char>& lacked = LackedHooks();
    const size_t key = static_cast<size_t>(classKey);
    // A key beyond the table means nothing has been noted for the class, so its components join
    // the list.
    return key < lacked.size() && (lacked[key] & (1u << Index(hook))) != 0;
}

void Lifecycle::Destroy(SceneObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    // Marking the whole tree makes the frame passes skip its components at once, while the memory
    // stays valid until FlushDestroyed. A descendant destroyed later is not queued again; one
    // destroyed earlier is still in the queue.
    object.MarkTreeDestroyed();
    object._queuedForDestroy = true;
    _pendingObjects.push_back(&object);
}

void Lifecycle::Destroy(SceneComponent& component) {
    if (component.IsDestroyed()) {
        return;
    }
    component.MarkDestroyed();
    component._queuedForDestroy = true;
    _pendingComponents.push_back(&component);
}

void Lifecycle::RunStarts() {
    // Starting may enable more components; they start in the same pass.
    for (int round = 0; round < 64 && !_pendingStart.empty(); ++round) {
        // Start may enable components, which adds to _pendingStart, so the loop works on a list of
        // its own. After 64 rounds the rest waits for the next call, which keeps an endless chain
        // of starts from hanging the frame.
        std::vector<SceneComponent*> pending;
        pending.swap(_pendingStart);
        for (SceneComponent* component : pending) {
            // A component disabled before its Start is dropped here; Enable queues it again.
            if (component->_running && !component->_started && !component->IsDestroyed()) {
                component->_started = true;
                CallHook(*component, "Start", [&] { component->Start(); });
            }
        }
    }
}

void Lifecycle::RunUpdate() {
    Run(FrameHook::Update);
}
void Lifecycle::RunFixedUpdate() {
    Run(FrameHook::FixedUpdate);
}
void Lifecycle::RunLateUpdate() {
    Run(FrameHook::LateUpdate);
}

void Lifecycle::Run(FrameHook hook) {
    HookList& list = _hooks[Index(hook)];
    // A counter rather than a flag, so that a pass run from inside a hook does not let Compact
    // move entries under the outer one.
    ++_iterating;
    // Components enabled during the pass wait for the next one. Entries are read afresh: a hook
    // may disable (and so remove) any component, the list may grow.
    const size_t count = list.components.size();
    for (size_t i = 0; i < count; ++i) {
        SceneComponent* component = list.components[i];
        if (component == nullptr || component->IsDestroyed() || !component->_started) {
            continue;
        }
        CallFrameHook(*component, hook);
        // Still listed means still running, so still allocated.
        if (list.components[i] == component && ClassLacks(component->ClassKey(), hook)) {
            // Once its class is noted as lacking the hook, the component leaves this list but
            // stays running and keeps its other hooks.
            Leave(*component, hook);
        }
    }
    --_iterating;
    Compact();
}

void Lifecycle::Compact() {
    if (_iterating > 0) {
        return;
    }
    for (FrameHook hook : kFrameHooks) {
        HookList& list = _hooks[Index(hook)];
        // Closes the gaps only when at least a quarter of the entries are holes: 3 holes in 16 are
        // left, 4 in 16 are closed.
        if (list.holes == 0 || list.holes * 4 < list.components.size()) {
            continue;
        }
        // next never gets ahead of the entry being read, so the list can be packed in place, and
        // the calling order is kept.
        size_t next = 0;
        for (SceneComponent* component : list.components) {
            if (component != nullptr) {
                component->_hookIndex[Index(hook)] = static_cast<int>(next);
                list.components[next++] = component;
            }
        }
        list.components.resize(next);
        list.holes = 0;
    }
}

// Goes from parent to children and disables each running component before its OnDestroy. A
// component that never woke gets no OnDestroy, and clearing _awoken before the call keeps a
// repeated walk from calling it twice.
void Lifecycle::CallDestroyHooks(SceneObject& root) {
    for (size_t i = 0; i < root._components.size(); ++i) {
        SceneComponent& component = *root._components[i];
        if (component._running) {
            Disable(component);
        }
        if (component._awoken) {
            component._awoken = false;
            CallHook(component, "OnDestroy", [&] { component.OnDestroy(); });
        }
    }
    for (size_t i = 0; i < root._children.size(); ++i) {
        CallDestroyHooks(*root._children[i]);
    }
}

void Lifecycle::TearDown(SceneObject& root) {
    root.MarkTreeDestroyed();
    CallDestroyHooks(root);
    // The caller deletes the tree now: forget pending destructions inside it.
    std::unordered_set<const void*> inTree;
    static_cast<const SceneObject&>(root).VisitHierarchy([&](const SceneObject& object) {
        inTree.insert(&object);
        for (const auto& component : object.Components()) {
            inTree.insert(component.get());
        }
        return true;
    });
    // These queues hold bare pointers, which would dangle once the tree is deleted.
    std::erase_if(_pendingObjects, [&](SceneObject* o) { return inTree.count(o) > 0; });
    std::erase_if(_pendingComponents, [&](SceneComponent* c) { return inTree.count(c) > 0; });
    std::erase_if(_pendingStart, [&](SceneComponent* c) { return inTree.count(c) > 0; });
}

void Lifecycle::FlushDestroyed() {
    for (int round = 0; round < 64 && HasPendingDestroy(); ++round) {
        // Hooks called below may destroy more, which then lands in the emptied queues and is
        // handled in the next round. What is left after 64 rounds stays queued for the next call.
        std::vector<SceneComponent*> components;
        components.swap(_pendingComponents);
        std::vector<SceneObject*> objects;
        objects.swap(_pendingObjects);

        std::vector<SceneComponent*> doomedComponents;
        for (SceneComponent* component : components) {
            if (component->GetObject().IsDestroyed()) {
                continue;  // goes with its object below
            }
            if (component->_running) {
                Disable(*component);
            }
            if (component->_awoken) {
                component->_awoken = false;
                CallHook(*component, "OnDestroy", [&] { component->OnDestroy(); });
            }
            doomedComponents.push_back(component);
        }

        // Only the topmost queued objects are deleted; their queued descendants go with them.
        std::vector<SceneObject*> tops;
        // If an object and its grandchild are both queued, the grandchild's walk upwards meets the
        // object's flag, so only the object is kept. Deleting it frees the grandchild too, and
        // handling both would touch freed memory.
        for (SceneObject* object : objects) {
            bool underQueued = false;
            for (SceneObject* p = object->_parent; p != nullptr; p = p->_parent) {
                underQueued = underQueued || p->_queuedForDestroy;
            }
            if (!underQueued) {
                tops.push_back(object);
            }
        }
        // All hooks run before anything in this round is freed, so an OnDestroy can still reach
        // the other doomed objects.
        for (SceneObject* object : tops) {
            CallDestroyHooks(*object);
        }
        // Nothing destroyed may start later; drop it while it is still allocated.
        std::erase_if(_pendingStart, [](SceneComponent* c) { return c->IsDestroyed(); });
        for (SceneComponent* component : doomedComponents) {
            component->GetObject().RemoveComponentNow(*component);
        }
        for (SceneObject* object : tops) {
            // Takes ownership from the parent or the scene, so the tree is deleted at the end of
            // each turn of the loop.
            std::unique_ptr<SceneObject> doomed;
            if (object->_parent != nullptr) {
                doomed = object->_parent->DetachChild(*object);
            } else if (object->_scene != nullptr) {
                doomed = object->_scene->DetachRoot(*object);
            } else {
                Log::Warning("Destroyed object " + object->Name() +
                             " has no owner; it stays allocated");
            }
        }
    }
    Compact();
}

}  // namespace platform
