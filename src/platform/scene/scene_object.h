#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/transform.h"

namespace platform {

class Scene;

// A node of a scene or an object template: a name, an active flag, a transform, children and an
// ordered list of scene components. Objects are owned by their parent (roots by their scene, or
// by a template when they are a template's prototype).
class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    SceneObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    SceneObject* Child(size_t index) const;
    // Descendant by a path of child names ("Body/Gun"); "" or "." is this object.
    SceneObject* Find(std::string_view path) const;
    // Path of child names from the root of this object's tree.
    std::string Path() const;
    SceneObject& Root();

    // Moves this object under `parent` (null: to the root of its scene). With
    // `keepWorldPose` the world position, rotation and scale are kept.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    // Moves this object to the end of its parent's children (drawn over its siblings); a root or
    // the last child stays as it is.
    void SetAsLastSibling();
    // Adds a new child (owned by this object) and returns it.
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    // Takes a child out of this object; the caller owns it.
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);

    // The loaded scene this object lives in, or null (template prototypes, detached objects).
    Scene* GetScene() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    SceneComponent& AddComponent(std::unique_ptr<SceneComponent> component);
    const std::vector<std::unique_ptr<SceneComponent>>& Components() const { return _components; }

    // The first component that is a T (of its class, a derived class or one implementing it),
    // skipping destroyed ones.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (T* typed = ComponentCast<T>(component.get());
                typed != nullptr && !component->IsDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        AppendComponents(result);
        return result;
    }
    // Adds this object's components that are a T to `result`, skipping destroyed ones.
    template <class T>
    void AppendComponents(std::vector<T*>& result) const {
        for (const auto& component : _components) {
            if (T* typed = ComponentCast<T>(component.get());
                typed != nullptr && !component->IsDestroyed()) {
                result.push_back(typed);
            }
        }
    }
    // This object's component, else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // This object's component, else the first in its descendants (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy([&](const SceneObject& object) {
            if (found == nullptr && (includeInactive || object.ActiveInHierarchy())) {
                found = object.GetComponent<T>();
            }
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        VisitHierarchy([&](const SceneObject& object) {
            if (includeInactive || object.ActiveInHierarchy()) {
                object.AppendComponents(result);
            }
            return true;
        });
        return result;
    }

    // Depth-first, parents before children; the visitor returns false to stop.
    bool VisitHierarchy(const std::function<bool(const SceneObject&)>& visitor) const;
    bool VisitHierarchy(const std::function<bool(SceneObject&)>& visitor);

private:
    friend class Scene;
    friend class Lifecycle;

    void RemoveComponentNow(SceneComponent& component);
    void MarkTreeDestroyed();

    Transform _transform;
    bool _activeSelf = true;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;  // set on roots only
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<SceneComponent>> _components;
    bool _queuedForDestroy = false;
};

}  // namespace platform
