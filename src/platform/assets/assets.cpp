/*
 * Turns addresses into shared configs and object templates built from JSON files. Load and
 * LoadTemplate look in the caches, then read, build and store. Building a config can lead back
 * into Load for the assets it refers to, so _building holds the addresses under construction
 * across that recursion and exposes cycles. LoadTemplateAsync hands just reading and parsing to a
 * worker; Poll builds the result on its caller's thread, which keeps the caches and counters off
 * the worker.
 */
#include "platform/assets/assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/assets/asset_address.h"
#include "platform/assets/template_builder.h"
#include "platform/core/message_text.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene_component.h"

namespace platform {
namespace {

std::string ReadFile(const std::filesystem::path& path, const std::string& address) {
    // Binary mode keeps the text byte for byte, so parser offsets match the file. An empty file
    // gives an empty string, which ParseJson then reports as malformed.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw AssetError(address + ": missing asset (no file " + path.string() + ")");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Line and column (both from 1) of a byte offset.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Reads an address's JSON; thread-safe (used by the loader's worker).
nlohmann::json ReadAndParse(const std::filesystem::path& path, const std::string& address) {
    return Assets::ParseJson(ReadFile(path, address), address);
}

}  // namespace

Assets::Assets(std::filesystem::path root) : _root(std::move(root)) {}

Assets::~Assets() {
    for (auto& load : _pending) {
        // A load of an already cached template has no parse, and Poll may have taken the result;
        // wait() needs a valid future.
        if (load->_parse.valid()) {
            load->_parse.wait();
        }
    }
}

std::filesystem::path Assets::PathOf(const std::string& address) const {
    CheckAssetAddress(address);
    // The extension is appended as text, so a dot in the address survives: "levels/v1.2" becomes
    // levels/v1.2.json.
    return _root / (address + ".json");
}

bool Assets::Exists(const std::string& address) const {
    // The address is checked first because PathOf raises on an invalid one, where this method
    // answers false.
    return IsValidAssetAddress(address) && std::filesystem::is_regular_file(PathOf(address));
}

nlohmann::json Assets::ParseJson(const std::string& text, const std::string& address) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // The library counts bytes from 1 and LineAndColumn from 0. A byte of 0 is kept, as
        // subtracting would wrap around.
        auto [line, column] = LineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0);
        throw AssetError(address + ": malformed JSON at line " + std::to_string(line) +
                         ", column " + std::to_string(column) + ": " +
                         ShortForMessage(error.what()));
    } catch (const nlohmann::json::exception& error) {
        // A number too large for a double: the library names the text it could not hold.
        const std::string what = error.what();
        const size_t quote = what.find("parsing '");
        size_t at = std::string::npos;
        if (quote != std::string::npos) {
            const size_t start = quote + 9;
            at = text.find(what.substr(start, what.find('\'', start) - start));
        }
        auto [line, column] = LineAndColumn(text, at != std::string::npos ? at : 0);
        throw AssetError(address + ": unreadable JSON at line " + std::to_string(line) +
                         ", column " + std::to_string(column) + ": " + ShortForMessage(what));
    }
}

nlohmann::json Assets::ReadJson(const std::string& address) const {
    return ReadAndParse(PathOf(address), address);
}

bool Assets::IsConfigJson(const nlohmann::json& json) {
    // JSON without a string "type" is taken for a template, so a config that lacks the field is
    // handled by the template builder.
    return json.is_object() && json.contains("type") && json["type"].is_string();
}

std::shared_ptr<Object> Assets::Load(const std::string& address) {
    if (auto found = _configs.find(address); found != _configs.end()) {
        return found->second;
    }
    if (auto found = _templates.find(address); found != _templates.end()) {
        return found->second;
    }
    // Reached when neither cache has the address. A build that raises stores nothing, so the next
    // call reads the file again.
    nlohmann::json json = ReadJson(address);
    if (IsConfigJson(json)) {
        return BuildConfig(address, json);
    }
    return BuildTemplate(address, json);
}

std::shared_ptr<ObjectTemplate> Assets::LoadTemplate(const std::string& address) {
    if (auto found = _templates.find(address); found != _templates.end()) {
        return found->second;
    }
    nlohmann::json json = ReadJson(address);
    if (IsConfigJson(json)) {
        // The config cache is not consulted here; a config's file is read and then refused.
        ThrowAssetError(address, "", "expected an object template, found a config asset");
    }
    return BuildTemplate(address, json);
}

std::shared_ptr<Object> Assets::BuildConfig(const std::string& address,
                                            const nlohmann::json& json) {
    const std::string typeName = json["type"].get<std::string>();
    const reflect::ObjectType* type = reflect::TypeRegistry::Find(typeName);
    if (type == nullptr) {
        ThrowAssetError(address, "/type",
                        "unknown config type \"" + ShortForMessage(typeName) + "\"");
    }
    std::shared_ptr<Object> config(type->create());
    // Scene components are registered types too, so the name alone does not rule them out; the
    // created object is tested before any field is read.
    if (dynamic_cast<SceneComponent*>(config.get()) != nullptr) {
        ThrowAssetError(address, "/type", typeName + " is a scene component, not a config");
    }
    // "enemies/slime" is named "slime". Without a '/', npos + 1 wraps to 0 and the whole address
    // becomes the name.
    config->SetName(address.substr(address.find_last_of('/') + 1));
    // A failed insert means this address is already being built further up the call chain.
    if (!_building.insert(address).second) {
        ThrowAssetError(address, "", "the asset refers to itself");
    }
    // Created after the insert has succeeded: a guard made earlier would, on a refused cycle,
    // erase the entry that belongs to the outer build.
    struct Guard {
        std::set<std::string>& building;
        std::string address;
        ~Guard() { building.erase(address); }
    } guard{_building, address};
    // Configs refer to other assets, never to scene objects.
    class AssetsOnly final : public reflect::IReferenceResolver {
    public:
        explicit AssetsOnly(Assets& assets) : _assets(assets) {}
        Object* FindObject(const std::string&) override { return nullptr; }
        std::vector<Object*> FindComponents(const std::string&) override { return {}; }
        Object* FindComponent(const std::string&, const std::string&) override { return nullptr; }
        std::shared_ptr<Object> LoadAsset(const std::string& target) override {
            // Goes back through Load, so if a refers to b and b to a, the second build of a finds
            // its address in _building and raises.
            return _assets.Load(target);
        }

    private:
        Assets& _assets;
    } resolver(*this);
    reflect::ReadContext context{address, &resolver};
    type->read(*config, json, "", context, {"type"});
    // Stored once reading has finished, so a config that fails halfway is not handed out later.
    _configs[address] = config;
    return config;
}

void Assets::CountNodes(size_t count, const std::string& address, const std::string& jsonPath) {
    // Compares with the room left, since adding first could overflow. At 199990 objects, 10 more
    // pass and 11 raise; the min keeps the subtraction from wrapping below zero.
    if (count > kMaxNodesPerLoad - std::min(_loadNodes, kMaxNodesPerLoad)) {
        ThrowAssetError(address, jsonPath,
                        "the load would build more than " + std::to_string(kMaxNodesPerLoad) +
                            " scene objects (placed templates included)");
    }
    _loadNodes += count;
}

std::shared_ptr<ObjectTemplate> Assets::BuildTemplate(const std::string& address,
                                                      const nlohmann::json& json) {
    // Configs under construction share _building and count too. With 64 entries waiting, the next
    // template is refused before its tree is built.
    if (_building.size() >= kMaxTemplateChain) {
        ThrowAssetError(address, "",
                        "more than " + std::to_string(kMaxTemplateChain) +
                            " templates wait on each other to be built");
    }
    if (!_building.insert(address).second) {
        ThrowAssetError(address, "", "the template instantiates itself");
    }
    // The entry is erased on an exception as well, so a template that failed can be tried again
    // without seeming to contain itself.
    struct Guard {
        std::set<std::string>& building;
        std::string address;
        ~Guard() { building.erase(address); }
    } guard{_building, address};
    TemplateBuilder builder(*this, address);
    auto result = std::make_shared<ObjectTemplate>(address, builder.BuildTemplate(json));
    _templates[address] = result;
    return result;
}

std::shared_ptr<AssetLoad> Assets::LoadTemplateAsync(const std::string& address) {
    auto load = std::make_shared<AssetLoad>(address);
    if (!IsValidAssetAddress(address)) {
        // Returned as already failed and not queued; PathOf would raise for this address.
        load->_status = LoadStatus::Failed;
        load->_percent = 1.0f;
        load->_error = "Invalid asset address \"" + ShortForMessage(address) + "\"";
        return load;
    }
    // A cached template needs no parse, but the load is still queued, so its status changes in
    // Poll as for the others.
    if (_templates.count(address) == 0) {
        std::filesystem::path path = PathOf(address);
        load->_parse =
            std::async(std::launch::async, [path, address] { return ReadAndParse(path, address); });
    }
    _pending.push_back(load);
    return load;
}

void Assets::Poll() {
    std::vector<std::shared_ptr<AssetLoad>> stillPending;
    for (auto& load : _pending) {
        if (load->_parse.valid() && _waitForLoads) {
            load->_parse.wait();
        }
        // The zero wait does not block; an unfinished parse is carried over to the next Poll.
        if (load->_parse.valid() &&
            load->_parse.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            stillPending.push_back(load);
            continue;
        }
        try {
            if (load->_parse.valid()) {
                nlohmann::json json = load->_parse.get();
                load->_percent = 0.5f;
                if (IsConfigJson(json)) {
                    ThrowAssetError(load->_address, "",
                                    "expected an object template, found a config asset");
                }
                // The template may have been built while this parse ran. With two loads of one
                // address in flight, the second takes the template of the first and drops its own
                // JSON, so both share one object.
                load->_result = _templates.count(load->_address)
                                    ? _templates[load->_address]
                                    : BuildTemplate(load->_address, json);
            } else {
                // Normally a cache hit; if ReleaseUnused dropped the template since the request,
                // the file is read and built here on the calling thread.
                load->_result = LoadTemplate(load->_address);
            }
            load->_status = LoadStatus::Succeeded;
        } catch (const std::exception& error) {
            // The error stays with this load, and the loop goes on to the next one.
            load->_status = LoadStatus::Failed;
            load->_error = error.what();
        }
        load->_percent = 1.0f;
    }
    _pending.swap(stillPending);
}

size_t Assets::ReleaseUnused() {
    size_t released = 0;
    for (auto it = _templates.begin(); it != _templates.end();) {
        // A count of 1 means the cache is the sole owner; a finished AssetLoad that is still held
        // keeps its template alive. Configs are not visited.
        if (it->second.use_count() == 1) {
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns. If
            // this frees the last outside reference to a template at an earlier address, that one
            // waits for the next call.
            it = _templates.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

bool Assets::IsCached(const std::string& address) const {
    // Looks at finished builds alone: an address whose first load is still pending gives false.
    return _configs.count(address) > 0 || _templates.count(address) > 0;
}

}  // namespace platform
