#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/json_reader.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene_object.h"

namespace platform {

class Assets;

// Builds scene-object trees from designer JSON. A node:
//   {"name", "active", "position": [x,y,z], "rotation": [euler degrees], "scale": [x,y,z] or n,
//    "components": [{"type": "Registered", "enabled": bool, ...fields}],
//    "children": [nodes],
//    "template": "templates/other",            -- this node is an instance of another template
//    "overrides": {"Child/Path": {"Type": {fields}, "Type#1": {...}}}}  -- fields of the instance
// References in fields are paths from the root of the asset they are written in.
// Trees deeper than Assets::kMaxNodeDepth levels, and loads that build more than
// Assets::kMaxNodesPerLoad objects, are asset errors.
class TemplateBuilder {
public:
    TemplateBuilder(Assets& assets, std::string address);

    // A template file: one root node.
    std::unique_ptr<SceneObject> BuildTemplate(const nlohmann::json& root);
    // A scene file: {"objects": [nodes]}; reference paths start with a root's name.
    std::vector<std::unique_ptr<SceneObject>> BuildScene(const nlohmann::json& scene);

private:
    struct PendingRead {
        Object* target;
        const reflect::ObjectType* type;
        const nlohmann::json* fields;
        std::string path;
        std::vector<std::string> reserved;
    };
    struct PendingOverrides {
        SceneObject* instance;
        const nlohmann::json* overrides;
        std::string path;
    };

    // `depth` is the node's level below the root being built (0: the root itself).
    std::unique_ptr<SceneObject> BuildNode(const nlohmann::json& node, const std::string& path,
                                           const std::string& defaultName, int depth);
    void AddComponents(SceneObject& object, const nlohmann::json& list, const std::string& path);
    void ReadTransform(SceneObject& object, const nlohmann::json& node, const std::string& path);
    void ResolvePending(SceneObject& root);
    void ApplyOverrides(const PendingOverrides& pending, reflect::ReadContext& context);
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const;

    Assets& _assets;
    std::string _address;
    std::vector<PendingRead> _reads;
    std::vector<PendingOverrides> _overrides;
};

// One token of a JSON pointer ("a/b" -> "a~1b").
std::string JsonPointerToken(const std::string& key);

}  // namespace platform
