#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/lifecycle.h"
#include "platform/scene/scene_object.h"

namespace platform {

// A loaded scene: an ordered list of root objects whose components receive lifecycle calls.
class Scene {
public:
    Scene(std::string name, int buildIndex, Lifecycle& lifecycle)
        : _name(std::move(name)), _buildIndex(buildIndex), _lifecycle(lifecycle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // Position in the build list, or -1 for scenes loaded by name only.
    int BuildIndex() const { return _buildIndex; }
    Lifecycle& GetLifecycle() const { return _lifecycle; }

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    // Adds a root object and, if it is active, wakes its components.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> root);
    // Adds several roots, all present before any of them wakes (as a scene load does).
    void AddRoots(std::vector<std::unique_ptr<SceneObject>> roots);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject& root);
    // An object by path from the roots ("Level/Zone 1").
    SceneObject* Find(std::string_view path) const;

    // Tears every object down (OnDisable, OnDestroy) and deletes it.
    void Unload();

private:
    friend class SceneObject;
    friend class SceneManager;
    void AdoptRoot(std::unique_ptr<SceneObject> root);

    std::string _name;
    int _buildIndex;
    Lifecycle& _lifecycle;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace platform
