/*
 * Keeps the tree of scene objects, in which parents own their children and components and raw
 * pointers lead back up. Active state and scene are not stored per object but found by walking up,
 * since a parent's flag affects the whole subtree and just the root holds the scene link.
 * Operations that change the tree or the active flag update the links first and call the lifecycle
 * last, so hooks meet the finished structure. Moves also mark the cached world poses of the
 * subtree as stale.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/scene/lifecycle.h"
#include "platform/scene/scene.h"

namespace platform {

SceneObject::SceneObject(std::string name) : _transform(*this) {
    SetName(std::move(name));
}

SceneObject::~SceneObject() {
    // Children and components go first, while this object still exists for them.
    _children.clear();
    // Left to the members' reverse declaration order, components would go before children.
    _components.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Hooks depend on the state in the hierarchy, not on the flag alone. Under an inactive parent
    // both values are false, so the flag changes and no hook runs.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    const bool nowActive = ActiveInHierarchy();
    Scene* scene = GetScene();
    if (scene == nullptr || IsDestroyed() || wasActive == nowActive) {
        return;
    }
    if (nowActive) {
        scene->GetLifecycle().Activate(*this);
    } else {
        scene->GetLifecycle().Deactivate(*this);
    }
}

SceneObject* SceneObject::Child(size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    size_t start = 0;
    // `start` may equal the path's length, which yields an empty part that is skipped. So ""
    // returns this object and "Body/" returns the same as "Body".
    while (start <= path.size() && current != nullptr) {
        size_t end = path.find('/', start);
        // For "Body/Gun" the first part is characters 0 to 3, then `start` becomes 5 and the rest,
        // "Gun", is the last part.
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? end : end - start);
        if (!part.empty() && part != ".") {
            const SceneObject* next = nullptr;
            for (const auto& child : current->_children) {
                // The first child with the name is taken and there is no backtracking: if it lacks
                // the next part, the result is null even when a sibling of the same name has it.
                if (child->Name() == part) {
                    next = child.get();
                    break;
                }
            }
            current = next;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    if (_parent == nullptr) {
        return Name();
    }
    return _parent->Path() + "/" + Name();
}

SceneObject& SceneObject::Root() {
    SceneObject* object = this;
    while (object->_parent != nullptr) {
        object = object->_parent;
    }
    return *object;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* object = this;
    while (object->_parent != nullptr) {
        object = object->_parent;
    }
    // Null for a tree whose root was not adopted by a scene, such as a detached one.
    return object->_scene;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent) {
        return;
    }
    // The walk starts at `parent` itself, so parenting an object to itself is refused too. Such a
    // link would make the tree own itself in a cycle. Throwing here leaves everything unchanged.
    for (SceneObject* p = parent; p != nullptr; p = p->_parent) {
        if (p == this) {
            throw std::logic_error("Cannot parent " + Name() + " under its own descendant");
        }
    }
    Scene* scene = GetScene();
    Scene* targetScene = parent ? parent->GetScene() : scene;
    // The world pose and active state must be read before detaching, because both are derived
    // through the old parent.
    const glm::vec3 position = _transform.Position();
    const glm::quat rotation = _transform.Rotation();
    const glm::vec3 scale = _transform.LossyScale();
    const bool wasActive = ActiveInHierarchy() && scene != nullptr;

    // Holds ownership between the two parents; without it, detaching would delete this object.
    // Detaching also clears the old parent or scene link.
    std::unique_ptr<SceneObject> self;
    if (_parent != nullptr) {
        self = _parent->DetachChild(*this);
    } else if (_scene != nullptr) {
        self = _scene->DetachRoot(*this);
    } else {
        // The owning pointer of a root outside a scene is held elsewhere, so it cannot be taken
        // over here.
        throw std::logic_error("Cannot reparent " + Name() + ": it has no owner");
    }
    if (parent != nullptr) {
        // Linked by hand rather than through AddChild, which would activate the object before its
        // world pose is restored.
        parent->_children.push_back(std::move(self));
        _parent = parent;
    } else if (targetScene != nullptr) {
        targetScene->AdoptRoot(std::move(self));
    }
    // The cached world pose still belongs to the old parent. This is needed even without
    // `keepWorldPose`, when no setter below marks it.
    _transform.ForceDirty();
    if (keepWorldPose) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->_transform.LossyScale() : glm::vec3(1.0f);
        glm::vec3 local = scale;
        for (int i = 0; i < 3; ++i) {
            // The local scale is the world scale divided by the parent's: 2 under a parent of 4
            // becomes 0.5. On an axis where the parent's scale is almost zero, the world value is
            // used as it is to avoid the division.
            local[i] = std::abs(parentScale[i]) > 1e-6f ? scale[i] / parentScale[i] : scale[i];
        }
        _transform.SetLocalScale(local);
    }
    const bool nowActive = ActiveInHierarchy() && GetScene() != nullptr;
    // A move from one active place to another runs no hooks, even between scenes. On deactivation
    // the old scene's lifecycle is used, as the object may no longer have a scene.
    if (!IsDestroyed() && wasActive != nowActive) {
        Lifecycle& lifecycle = (nowActive ? GetScene() : scene)->GetLifecycle();
        if (nowActive) {
            lifecycle.Activate(*this);
        } else {
            lifecycle.Deactivate(*this);
        }
    }
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject& added = *child;
    child->_parent = this;
    // Just roots carry a scene link; as a child the object finds its scene through its parents.
    child->_scene = nullptr;
    _children.push_back(std::move(child));
    added._transform.ForceDirty();
    Scene* scene = GetScene();
    // If this object is inactive or outside a scene, the child is linked but gets no hooks yet.
    if (scene != nullptr && !IsDestroyed() && added.ActiveInHierarchy()) {
        scene->GetLifecycle().Activate(added);
    }
    return added;
}

void SceneObject::SetAsLastSibling() {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    auto self =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<SceneObject>& c) { return c.get() == this; });
    if (self != siblings.end() && self + 1 != siblings.end()) {
        // Rotating moves this object to the end and keeps the order of the rest: B in A, B, C, D
        // gives A, C, D, B.
        std::rotate(self, self + 1, siblings.end());
    }
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    auto found = std::find_if(_children.begin(), _children.end(),
                              [&](const auto& c) { return c.get() == &child; });
    if (found == _children.end()) {
        // Null means `child` is not a direct child. No hooks run here, so callers handle
        // deactivation themselves.
        return nullptr;
    }
    std::unique_ptr<SceneObject> detached = std::move(*found);
    _children.erase(found);
    detached->_parent = nullptr;
    return detached;
}

SceneComponent& SceneObject::AddComponent(std::unique_ptr<SceneComponent> component) {
    SceneComponent& added = *component;
    // Owner and list entry are set before Attach, so hooks can already use the owner and find the
    // component on it.
    added._owner = this;
    added.SetName(Name());
    _components.push_back(std::move(component));
    Scene* scene = GetScene();
    if (scene != nullptr && !IsDestroyed() && ActiveInHierarchy()) {
        scene->GetLifecycle().Attach(added);
    }
    return added;
}

bool SceneObject::VisitHierarchy(const std::function<bool(const SceneObject&)>& visitor) const {
    if (!visitor(*this)) {
        return false;
    }
    for (const auto& child : _children) {
        // The cast selects the const overload. A unique_ptr does not pass on constness, and the
        // visitor also converts to the other overload's type, so the plain call would be
        // ambiguous.
        if (!static_cast<const SceneObject&>(*child).VisitHierarchy(visitor)) {
            return false;
        }
    }
    return true;
}

bool SceneObject::VisitHierarchy(const std::function<bool(SceneObject&)>& visitor) {
    if (!visitor(*this)) {
        return false;
    }
    // Index loop: a visitor may add children.
    for (size_t i = 0; i < _children.size(); ++i) {
        if (!_children[i]->VisitHierarchy(visitor)) {
            return false;
        }
    }
    return true;
}

void SceneObject::RemoveComponentNow(SceneComponent& component) {
    auto found = std::find_if(_components.begin(), _components.end(),
                              [&](const auto& c) { return c.get() == &component; });
    if (found != _components.end()) {
        // Erasing deletes the component, so the caller's reference dangles afterwards. No hooks
        // are called here.
        _components.erase(found);
    }
}

void SceneObject::MarkTreeDestroyed() {
    // This marks without removing: objects and components stay in the tree, while GetComponent
    // already skips them.
    VisitHierarchy([](SceneObject& object) {
        object.MarkDestroyed();
        for (const auto& component : object._components) {
            component->MarkDestroyed();
        }
        return true;
    });
}

}  // namespace platform
