#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/object_template.h"
#include "platform/core/object.h"
#include "platform/reflect/asset_error.h"

namespace platform {

enum class LoadStatus { InProgress, Succeeded, Failed };

// An asynchronous template load. The file is read and parsed off the main thread; the tree is
// built on the main thread when Assets::Poll finds the parse finished.
class AssetLoad {
public:
    explicit AssetLoad(std::string address) : _address(std::move(address)) {}

    const std::string& Address() const { return _address; }
    LoadStatus Status() const { return _status; }
    bool IsDone() const { return _status != LoadStatus::InProgress; }
    // 0 when started, 0.5 once parsed, 1 when done (also when failed).
    float PercentComplete() const { return _percent; }
    const std::shared_ptr<ObjectTemplate>& Result() const { return _result; }
    const std::string& Error() const { return _error; }

private:
    friend class Assets;
    std::string _address;
    LoadStatus _status = LoadStatus::InProgress;
    float _percent = 0.0f;
    std::shared_ptr<ObjectTemplate> _result;
    std::string _error;
    std::future<nlohmann::json> _parse;
};

// JSON assets under one folder, addressed by path without extension. Config assets
// ({"type": "SomeConfig", ...fields}) are built once and shared for the whole run; object
// templates (a node tree) are cached until released as unused.
class Assets {
public:
    explicit Assets(std::filesystem::path root);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    // File of an address; raises AssetError when the address is not valid.
    std::filesystem::path PathOf(const std::string& address) const;
    bool Exists(const std::string& address) const;

    // Reads and parses an asset's JSON; malformed JSON names the address, line and column.
    nlohmann::json ReadJson(const std::string& address) const;
    static nlohmann::json ParseJson(const std::string& text, const std::string& address);

    // A config asset or a template, whichever the file holds.
    std::shared_ptr<Object> Load(const std::string& address);
    std::shared_ptr<ObjectTemplate> LoadTemplate(const std::string& address);
    template <class T>
    std::shared_ptr<T> LoadConfig(const std::string& address);

    std::shared_ptr<AssetLoad> LoadTemplateAsync(const std::string& address);
    // Finishes parsed asynchronous loads; call once per frame.
    void Poll();
    // With waiting on, Poll waits for every started parse, so a load finishes at the first poll
    // after it began: headless runs stay the same from run to run.
    void SetWaitForLoads(bool wait) { _waitForLoads = wait; }
    bool WaitsForLoads() const { return _waitForLoads; }
    bool HasPendingLoads() const { return !_pending.empty(); }

    // Drops cached templates nobody else holds; returns how many were released.
    size_t ReleaseUnused();
    bool IsCached(const std::string& address) const;

    static bool IsConfigJson(const nlohmann::json& json);

    // Limits on what content may build, so that a damaged or hostile file is an asset error
    // instead of a stack overflow or a build that fills the memory. The shipped levels use a
    // small part of each (the largest, levels/level_3, builds 505 objects, 7 levels deep).
    // Objects nested inside each other, counting the objects of placed templates.
    static constexpr int kMaxNodeDepth = 256;
    // Scene objects one load may build: the tree it reads, the templates it loads on the way and
    // every copy of a placed template.
    static constexpr size_t kMaxNodesPerLoad = 200000;
    // Templates whose building waits on each other (a places b, which places c, ...).
    static constexpr size_t kMaxTemplateChain = 64;

    // Open while a tree is being built; the outermost scope starts a new count of objects.
    class BuildScope {
    public:
        explicit BuildScope(Assets& assets) : _assets(assets) {
            if (_assets._openBuilds++ == 0) {
                _assets._loadNodes = 0;
            }
        }
        ~BuildScope() { --_assets._openBuilds; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Assets& _assets;
    };
    // Counts `count` more objects built by the current load; raises AssetError naming the
    // address and JSON path when the load would pass kMaxNodesPerLoad.
    void CountNodes(size_t count, const std::string& address, const std::string& jsonPath);

private:
    std::shared_ptr<Object> BuildConfig(const std::string& address, const nlohmann::json& json);
    std::shared_ptr<ObjectTemplate> BuildTemplate(const std::string& address,
                                                  const nlohmann::json& json);

    std::filesystem::path _root;
    std::map<std::string, std::shared_ptr<Object>> _configs;
    std::map<std::string, std::shared_ptr<ObjectTemplate>> _templates;
    std::set<std::string> _building;  // cycle guard
    std::vector<std::shared_ptr<AssetLoad>> _pending;
    bool _waitForLoads = false;
    int _openBuilds = 0;
    size_t _loadNodes = 0;
};

template <class T>
std::shared_ptr<T> Assets::LoadConfig(const std::string& address) {
    std::shared_ptr<Object> asset = Load(address);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) {
        ThrowAssetError(address, "", "expected a " + ShortTypeName<T>());
    }
    return typed;
}

}  // namespace platform
