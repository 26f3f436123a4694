#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/assets/object_template.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/scene.h"

namespace platform {

// Progress of an additive scene load or an unload.
class SceneOperation {
public:
    explicit SceneOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    const std::string& SceneName() const { return _sceneName; }
    bool IsDone() const { return _done; }
    bool Failed() const { return !_error.empty(); }
    // 0 when started, 0.9 once parsed, 1 when done.
    float Progress() const { return _progress; }
    const std::string& Error() const { return _error; }

private:
    friend class SceneManager;
    std::string _sceneName;
    bool _done = false;
    float _progress = 0.0f;
    std::string _error;
    bool _unload = false;
    std::future<nlohmann::json> _parse;
};

// Loaded scenes. Scene files live at scenes/<name>; scenes/build lists the scenes by index
// (0 = boot, 1 = game). Objects marked to survive scene loads live in a persistent scene.
class SceneManager {
public:
    SceneManager(Assets& assets, Lifecycle& lifecycle);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    const std::vector<std::string>& BuildList();
    // Replaces every scene but the persistent one at the end of the frame.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    // Loads now; raises AssetError when the scene cannot be loaded.
    void LoadSceneNow(int buildIndex);
    std::shared_ptr<SceneOperation> LoadSceneAdditiveAsync(const std::string& name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);

    Scene* ActiveScene() const { return _active; }
    void SetActiveScene(Scene& scene) { _active = &scene; }
    Scene* FindScene(const std::string& name) const;
    Scene& Persistent() { return *_persistent; }
    // Loaded scenes in load order, the persistent scene last.
    std::vector<Scene*> LoadedScenes() const;
    bool HasPendingLoad() const { return _pendingSingle.has_value(); }

    // Moves a root object (or the root of its tree) into the persistent scene.
    void DontDestroyOnLoad(SceneObject& object);

    // Clones `original` under `parent`, or as a root of the active scene, and wakes it.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const ObjectTemplate& original, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const ObjectTemplate& original, const glm::vec3& position,
                             const glm::quat& rotation, SceneObject* parent = nullptr);
    // Destroys at the end of the frame; references read as null at once.
    void Destroy(SceneObject& object) { _lifecycle.Destroy(object); }

    // Finishes parsed additive loads; once per frame, at its start.
    void Poll();
    // Performs requested scene replacements and unloads; once per frame, at its end.
    void EndOfFrame();
    // Tears down every scene, the persistent one last.
    void UnloadAll();
    // Set when a requested scene could not be loaded: the run cannot go on.
    const std::optional<std::string>& FatalError() const { return _fatal; }

private:
    // Builds a scene additively; its objects wake once all of them are in the scene.
    void AddScene(const std::string& name, const nlohmann::json& json);
    void ReplaceScenes(const std::string& name, int buildIndex, const nlohmann::json& json);
    std::string ResolveName(int buildIndex);
    static std::string AddressOf(const std::string& name) { return "scenes/" + name; }

    Assets& _assets;
    Lifecycle& _lifecycle;
    std::optional<std::vector<std::string>> _buildList;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    std::optional<std::pair<std::string, int>> _pendingSingle;
    std::vector<std::shared_ptr<SceneOperation>> _operations;
    std::optional<std::string> _fatal;
};

}  // namespace platform
