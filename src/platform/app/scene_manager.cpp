/*
 * Holds the loaded scenes and changes them at two points of the frame. LoadScene,
 * LoadSceneAdditiveAsync and UnloadSceneAsync record a request and return; Poll turns parsed
 * additive loads into scenes, and EndOfFrame carries out the unloads first and the single
 * replacement after them. The worker thread of an additive load reads and parses text, while
 * objects are built on the thread that calls Poll. A failed replacement request ends up in _fatal;
 * a failed additive load or unload is reported through its operation.
 */
#include "platform/app/scene_manager.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/assets/asset_address.h"
#include "platform/assets/template_builder.h"
#include "platform/log/log.h"
#include "platform/scene/clone.h"

namespace platform {

SceneManager::SceneManager(Assets& assets, Lifecycle& lifecycle)
    : _assets(assets),
      _lifecycle(lifecycle),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1, lifecycle)) {}

SceneManager::~SceneManager() {
    for (auto& operation : _operations) {
        // Unload operations have no parse, and a result taken by Poll leaves the future invalid;
        // wait() needs a valid one.
        if (operation->_parse.valid()) {
            operation->_parse.wait();
        }
    }
    UnloadAll();
}

void SceneManager::UnloadAll() {
    // Game scenes go before the persistent one, newest first.
    while (!_scenes.empty()) {
        // The scene leaves the list before Unload, so a lookup made during the unload no longer
        // finds it.
        std::unique_ptr<Scene> scene = std::move(_scenes.back());
        _scenes.pop_back();
        scene->Unload();
    }
    _active = nullptr;
    _persistent->Unload();
    _lifecycle.FlushDestroyed();
}

const std::vector<std::string>& SceneManager::BuildList() {
    if (!_buildList) {
        // Names collect in a local list and reach _buildList after the last one passes. A bad
        // entry therefore leaves the cache empty, and the next call reads the file again.
        std::vector<std::string> names;
        nlohmann::json json = _assets.ReadJson("scenes/build");
        if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
            ThrowAssetError("scenes/build", "/scenes", "expected a list of scene names");
        }
        for (size_t i = 0; i < json["scenes"].size(); ++i) {
            const nlohmann::json& name = json["scenes"][i];
            if (!name.is_string() || !IsValidAssetAddress(name.get<std::string>())) {
                // The path counts from 0: a bad third entry is reported at /scenes/2.
                ThrowAssetError("scenes/build", "/scenes/" + std::to_string(i),
                                "expected a scene name");
            }
            names.push_back(name.get<std::string>());
        }
        _buildList = std::move(names);
    }
    return *_buildList;
}

std::string SceneManager::ResolveName(int buildIndex) {
    const std::vector<std::string>& names = BuildList();
    // With two scenes listed, 0 and 1 pass, while -1 and 2 raise.
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= names.size()) {
        throw AssetError("No scene with build index " + std::to_string(buildIndex) + " (" +
                         std::to_string(names.size()) + " scenes in scenes/build)");
    }
    return names[buildIndex];
}

void SceneManager::LoadScene(int buildIndex) {
    try {
        // A later request in the same frame overwrites this one. ResolveName raises before the
        // assignment, so a bad index keeps an earlier request and sets _fatal at once.
        _pendingSingle = {ResolveName(buildIndex), buildIndex};
    } catch (const AssetError& error) {
        Log::Error(error.what());
        _fatal = error.what();
    }
}

void SceneManager::LoadScene(const std::string& name) {
    int index = -1;
    try {
        const auto& names = BuildList();
        auto found = std::find(names.begin(), names.end(), name);
        // With the list boot, game, the name "game" gets index 1. A name outside the list keeps -1
        // and can still load.
        index = found == names.end() ? -1 : static_cast<int>(found - names.begin());
    } catch (const AssetError&) {
        // Scenes loaded by name need no build list.
    }
    // The name is not checked here; an invalid or missing one is reported when EndOfFrame reads
    // the file.
    _pendingSingle = {name, index};
}

void SceneManager::LoadSceneNow(int buildIndex) {
    std::string name = ResolveName(buildIndex);
    // The file is read before ReplaceScenes starts, so a read error leaves the current scenes
    // loaded. Errors go to the caller and do not set _fatal. A request already in _pendingSingle
    // stays and is still carried out by EndOfFrame.
    ReplaceScenes(name, buildIndex, _assets.ReadJson(AddressOf(name)));
}

void SceneManager::AddScene(const std::string& name, const nlohmann::json& json) {
    TemplateBuilder builder(_assets, AddressOf(name));
    // Building comes before the push, so a broken scene adds nothing to _scenes. The active scene
    // is left as it was, even when there is none.
    std::vector<std::unique_ptr<SceneObject>> roots = builder.BuildScene(json);
    _scenes.push_back(std::make_unique<Scene>(name, -1, _lifecycle));
    _scenes.back()->AddRoots(std::move(roots));
}

void SceneManager::ReplaceScenes(const std::string& name, int buildIndex,
                                 const nlohmann::json& json) {
    // Build first (objects stay asleep until added), so a broken scene leaves the old ones.
    TemplateBuilder builder(_assets, AddressOf(name));
    std::vector<std::unique_ptr<SceneObject>> roots = builder.BuildScene(json);
    while (!_scenes.empty()) {
        std::unique_ptr<Scene> old = std::move(_scenes.back());
        _scenes.pop_back();
        // Cleared before Unload, so code that asks for the active scene meanwhile gets null and
        // not one that is going away.
        if (_active == old.get()) {
            _active = nullptr;
        }
        old->Unload();
    }
    // Runs after the last old scene is unloaded and before the new roots are added, so what the
    // new objects do on waking is not part of this flush.
    _lifecycle.FlushDestroyed();
    auto scene = std::make_unique<Scene>(name, buildIndex, _lifecycle);
    Scene& added = *scene;
    _scenes.push_back(std::move(scene));
    // Must be set before AddRoots: objects may call Instantiate without a parent as they wake, and
    // with no active scene their copies would land in the persistent scene and outlive this one.
    _active = &added;
    added.AddRoots(std::move(roots));
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAdditiveAsync(const std::string& name) {
    auto operation = std::make_shared<SceneOperation>(name);
    if (!IsValidAssetAddress(name)) {
        // The operation is returned already finished and is not queued, so Poll and EndOfFrame do
        // not see it.
        operation->_error = "Invalid scene name \"" + name + "\"";
        operation->_done = true;
        operation->_progress = 1.0f;
        Log::Error(operation->_error);
        return operation;
    }
    std::filesystem::path path = _assets.PathOf(AddressOf(name));
    std::string address = AddressOf(name);
    // The worker gets copies of the path and address and uses no member of this class or of
    // Assets. An exception thrown in it is kept in the future and comes out of get() in Poll.
    operation->_parse = std::async(std::launch::async, [path, address] {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            throw AssetError(address + ": missing asset (no file " + path.string() + ")");
        }
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return Assets::ParseJson(text, address);
    });
    _operations.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<SceneOperation>(name);
    operation->_unload = true;
    // The name is looked up in EndOfFrame, so an unknown scene shows up as an error on the
    // operation and not here.
    _operations.push_back(operation);
    return operation;
}

Scene* SceneManager::FindScene(const std::string& name) const {
    // Searches in load order: of two scenes with the same name the older is returned. The
    // persistent scene is not in this list and is not found by name.
    for (const auto& scene : _scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes) {
        scenes.push_back(scene.get());
    }
    scenes.push_back(_persistent.get());
    return scenes;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.Root();
    Scene* scene = root.GetScene();
    // A tree outside any scene has no owner to detach it from, and one already in the persistent
    // scene needs no move.
    if (scene == nullptr || scene == _persistent.get()) {
        return;
    }
    // Ownership passes through `moved`: the old scene gives the tree up before the persistent one
    // adopts it.
    std::unique_ptr<SceneObject> moved = scene->DetachRoot(root);
    _persistent->AdoptRoot(std::move(moved));
}

SceneObject& SceneManager::Instantiate(const SceneObject& original, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = CloneTree(original);
    if (parent != nullptr) {
        return parent->AddChild(std::move(copy));
    }
    // With no active scene, for example before the first load, the copy becomes a root of the
    // persistent scene.
    Scene* scene = _active ? _active : _persistent.get();
    return scene->AddRoot(std::move(copy));
}

SceneObject& SceneManager::Instantiate(const ObjectTemplate& original, SceneObject* parent) {
    return Instantiate(original.Prototype(), parent);
}

SceneObject& SceneManager::Instantiate(const ObjectTemplate& original, const glm::vec3& position,
                                       const glm::quat& rotation, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = original.Clone();
    // For a root, local and world values are the same, so this is enough when there is no parent.
    copy->GetTransform().SetLocalPosition(position);
    copy->GetTransform().SetLocalRotation(rotation);
    if (parent != nullptr) {
        // Position and rotation are world values: convert after parenting, before waking.
        SceneObject& added = *copy;
        // Switched off while it is parented, so it does not wake at the wrong place; the saved
        // flag then keeps an inactive original inactive. Under an unrotated, unscaled parent at x
        // = 10, a wanted world x of 12 ends as local x = 2.
        bool active = added.ActiveSelf();
        added.SetActive(false);
        parent->AddChild(std::move(copy));
        added.GetTransform().SetPositionAndRotation(position, rotation);
        added.SetActive(active);
        return added;
    }
    Scene* scene = _active ? _active : _persistent.get();
    return scene->AddRoot(std::move(copy));
}

void SceneManager::Poll() {
    for (auto& operation : _operations) {
        // Finished operations stay in the list until EndOfFrame erases them, so they are skipped
        // here.
        if (operation->_done || operation->_unload || !operation->_parse.valid()) {
            continue;
        }
        if (_assets.WaitsForLoads()) {
            operation->_parse.wait();
        }
        // A zero wait asks for the state without blocking; an unfinished parse is tried again at
        // the next Poll.
        if (operation->_parse.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            continue;
        }
        try {
            // get() rethrows what the worker threw, so read, parse and build errors all end in the
            // catch below. The operation counts as done either way, and _fatal stays untouched.
            nlohmann::json json = operation->_parse.get();
            operation->_progress = 0.9f;
            AddScene(operation->_sceneName, json);
        } catch (const std::exception& error) {
            operation->_error = error.what();
            Log::Error(operation->_error);
        }
        operation->_done = true;
        operation->_progress = 1.0f;
    }
}

void SceneManager::EndOfFrame() {
    for (auto& operation : _operations) {
        if (!operation->_unload || operation->_done) {
            continue;
        }
        auto found = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& scene) {
            return scene->Name() == operation->_sceneName;
        });
        if (found == _scenes.end()) {
            operation->_error = "Scene " + operation->_sceneName + " is not loaded";
        } else {
            std::unique_ptr<Scene> scene = std::move(*found);
            _scenes.erase(found);
            if (_active == scene.get()) {
                // The oldest remaining scene takes over: with A and B loaded and A active,
                // unloading A makes B active.
                _active = _scenes.empty() ? nullptr : _scenes.front().get();
            }
            scene->Unload();
        }
        operation->_done = true;
        operation->_progress = 1.0f;
    }
    // Drops the manager's share of finished operations; callers holding the pointer can still read
    // the result.
    std::erase_if(_operations, [](const auto& operation) { return operation->_done; });

    if (_pendingSingle) {
        auto [name, index] = *_pendingSingle;
        // The request is copied out and cleared first, so a LoadScene call made while the new
        // objects wake is kept for the next EndOfFrame.
        _pendingSingle.reset();
        try {
            ReplaceScenes(name, index, _assets.ReadJson(AddressOf(name)));
        } catch (const AssetError& error) {
            Log::Error(error.what());
            _fatal = error.what();
        }
    }
}

}  // namespace platform
