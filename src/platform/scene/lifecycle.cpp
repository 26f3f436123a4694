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

}  // namespace

Lifecycle::~Lifecycle() = default;

void Lifecycle::Activate(SceneObject& root) {
    // Index loops: hooks may add components and children.
    for (size_t i = 0; i < root._components.size(); ++i) {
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
        component._awoken = true;
        CallHook(component, "Awake", [&] { component.Awake(); });
    }
    if (component._enabled && !component._running && !component.IsDestroyed() &&
        component.GetObject().ActiveInHierarchy()) {
        Enable(component);
    }
}

void Lifecycle::Enable(SceneComponent& component) {
    if (component._running || component.IsDestroyed()) {
        return;
    }
    component._running = true;
    component._listIndex = static_cast<int>(_running.size());
    _running.push_back(&component);
    if (!component._started) {
        _pendingStart.push_back(&component);
    }
    CallHook(component, "OnEnable", [&] { component.OnEnable(); });
}

void Lifecycle::Disable(SceneComponent& component) {
    if (!component._running) {
        return;
    }
    component._running = false;
    if (component._listIndex >= 0) {
        _running[component._listIndex] = nullptr;
        component._listIndex = -1;
        ++_holes;
    }
    CallHook(component, "OnDisable", [&] { component.OnDisable(); });
}

void Lifecycle::Destroy(SceneObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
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
        std::vector<SceneComponent*> pending;
        pending.swap(_pendingStart);
        for (SceneComponent* component : pending) {
            if (component->_running && !component->_started && !component->IsDestroyed()) {
                component->_started = true;
                CallHook(*component, "Start", [&] { component->Start(); });
            }
        }
    }
}

void Lifecycle::RunUpdate() {
    Run(Hook::Update);
}
void Lifecycle::RunFixedUpdate() {
    Run(Hook::FixedUpdate);
}
void Lifecycle::RunLateUpdate() {
    Run(Hook::LateUpdate);
}

void Lifecycle::Run(Hook hook) {
    ++_iterating;
    // Components enabled during the pass wait for the next one.
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        SceneComponent* component = _running[i];
        if (component == nullptr || component->IsDestroyed() || !component->_started) {
            continue;
        }
        switch (hook) {
            case Hook::Update:
                CallHook(*component, "Update", [&] { component->Update(); });
                break;
            case Hook::FixedUpdate:
                CallHook(*component, "FixedUpdate", [&] { component->FixedUpdate(); });
                break;
            case Hook::LateUpdate:
                CallHook(*component, "LateUpdate", [&] { component->LateUpdate(); });
                break;
        }
    }
    --_iterating;
    Compact();
}

void Lifecycle::Compact() {
    if (_iterating > 0 || _holes == 0 || _holes * 4 < _running.size()) {
        return;
    }
    size_t next = 0;
    for (SceneComponent* component : _running) {
        if (component != nullptr) {
            component->_listIndex = static_cast<int>(next);
            _running[next++] = component;
        }
    }
    _running.resize(next);
    _holes = 0;
}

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
    std::erase_if(_pendingObjects, [&](SceneObject* o) { return inTree.count(o) > 0; });
    std::erase_if(_pendingComponents, [&](SceneComponent* c) { return inTree.count(c) > 0; });
    std::erase_if(_pendingStart, [&](SceneComponent* c) { return inTree.count(c) > 0; });
}

void Lifecycle::FlushDestroyed() {
    for (int round = 0; round < 64 && HasPendingDestroy(); ++round) {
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
        for (SceneObject* object : objects) {
            bool underQueued = false;
            for (SceneObject* p = object->_parent; p != nullptr; p = p->_parent) {
                underQueued = underQueued || p->_queuedForDestroy;
            }
            if (!underQueued) {
                tops.push_back(object);
            }
        }
        for (SceneObject* object : tops) {
            CallDestroyHooks(*object);
        }
        // Nothing destroyed may start later; drop it while it is still allocated.
        std::erase_if(_pendingStart, [](SceneComponent* c) { return c->IsDestroyed(); });
        for (SceneComponent* component : doomedComponents) {
            component->GetObject().RemoveComponentNow(*component);
        }
        for (SceneObject* object : tops) {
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
