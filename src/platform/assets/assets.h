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
