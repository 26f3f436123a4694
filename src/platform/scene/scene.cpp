/*
 * Owns the root objects of a scene and tells the lifecycle when they arrive and when the scene
 * goes. A root gets its scene link before it is activated, so hooks that run then can already
 * reach the scene. Unloading tears down a whole batch of roots before deleting it.
 */
#include "platform/scene/scene.h"

#include <algorithm>

namespace platform {

Scene::~Scene() {
    Unload();
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> root) {
    // Taken before the move, which leaves `root` empty.
    SceneObject& added = *root;
    AdoptRoot(std::move(root));
    added.GetTransform().ForceDirty();
    if (added.ActiveSelf() && !added.IsDestroyed()) {
        _lifecycle.Activate(added);
    }
    return added;
}

void Scene::AddRoots(std::vector<std::unique_ptr<SceneObject>> roots) {
    std::vector<SceneObject*> added;
    for (auto& root : roots) {
        added.push_back(root.get());
        root->GetTransform().ForceDirty();
        AdoptRoot(std::move(root));
    }
    for (SceneObject* root : added) {
        // Checked again here because hooks of an earlier root may have deactivated, destroyed or
        // moved this one.
        if (root->ActiveSelf() && !root->IsDestroyed() && root->GetScene() == this) {
            _lifecycle.Activate(*root);
        }
    }
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
    root->_parent = nullptr;
    root->_scene = this;
    _roots.push_back(std::move(root));
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& root) {
    auto found =
        std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (found == _roots.end()) {
        // Null means the object is not a root of this scene; no hooks run either way.
        return nullptr;
    }
    std::unique_ptr<SceneObject> detached = std::move(*found);
    _roots.erase(found);
    detached->_scene = nullptr;
    return detached;
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
        // The first root with the name decides: a second "Level" is not searched.
        if (root->Name() == first) {
            return slash == std::string_view::npos ? root.get()
                                                   : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Scene::Unload() {
    // Roots may be added by teardown hooks; keep going until none is left.
    while (!_roots.empty()) {
        // The swap lets hooks add roots to an empty `_roots` without disturbing the loops below.
        std::vector<std::unique_ptr<SceneObject>> roots;
        roots.swap(_roots);
        for (auto& root : roots) {
            _lifecycle.TearDown(*root);
        }
        // Links are cleared after all teardowns, so hooks can still reach the scene.
        for (auto& root : roots) {
            root->_scene = nullptr;
        }
    }
}

}  // namespace platform
