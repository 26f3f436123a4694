#pragma once

#include <string>

#include "platform/core/object.h"

namespace platform {

class SceneObject;
class Transform;
class Lifecycle;

// Behaviour attached to a scene object. The engine calls the lifecycle hooks while the object is
// in a loaded scene: Awake once when the object is first active, OnEnable/OnDisable when the
// component starts or stops taking part, Start once before its first update, then Update,
// FixedUpdate (every physics step) and LateUpdate (after all updates) every frame, and
// OnDestroy when it is destroyed. OnPostRender follows each image a camera on the same object
// has drawn.
class SceneComponent : public Object {
public:
    SceneComponent() = default;
    ~SceneComponent() override = default;

    SceneObject& GetObject() const { return *_owner; }
    Transform& GetTransform() const;
    bool HasOwner() const { return _owner != nullptr; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in a loaded scene.
    bool IsActiveAndEnabled() const { return _running; }

    // Registered type name ("ViewElement").
    std::string TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPostRender() {}

private:
    friend class SceneObject;
    friend class Lifecycle;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _running = false;  // between OnEnable and OnDisable
    bool _queuedForDestroy = false;
    int _listIndex = -1;  // position in the lifecycle's running list
};

}  // namespace platform
