/*
 * Builds scene-object trees from JSON in two passes. BuildNode recurses through the nodes,
 * creating objects, cloning placed templates and attaching components, but it only queues
 * component fields and overrides. ResolvePending then reads the queued entries against the
 * finished tree, so a reference may name an object that comes later in the JSON. The queues hold
 * raw pointers into both the JSON and the tree, so both must stay alive and in place until the
 * second pass ends. Failed checks go through Fail, which adds the asset address and a JSON pointer
 * to the spot.
 */
#include "platform/assets/template_builder.h"

#include <charconv>

#include "platform/assets/assets.h"
#include "platform/core/message_text.h"
#include "platform/scene/scene_component.h"

namespace platform {
namespace {

// BuildNode rejects a node with a key outside this list, so a new node key must be added here as
// well as read there.
const std::vector<std::string> kNodeKeys = {"name",     "active",   "position",
                                            "rotation", "scale",    "components",
                                            "children", "template", "overrides"};

// Resolves reference paths against the tree being built and loads referenced assets.
class TreeResolver final : public reflect::IReferenceResolver {
public:
    TreeResolver(SceneObject& root, Assets& assets) : _root(root), _assets(assets) {}

    Object* FindObject(const std::string& path) override { return _root.Find(path); }

    // An unknown path gives an empty list, the same result as an object without components.
    std::vector<Object*> FindComponents(const std::string& path) override {
        std::vector<Object*> result;
        if (SceneObject* object = _root.Find(path)) {
            for (const auto& component : object->Components()) {
                result.push_back(component.get());
            }
        }
        return result;
    }

    // When several components share the type name, the first in the object's own order is
    // returned.
    Object* FindComponent(const std::string& path, const std::string& typeName) override {
        for (Object* component : FindComponents(path)) {
            if (reflect::TypeRegistry::NameOf(*component) == typeName) {
                return component;
            }
        }
        return nullptr;
    }

    // Goes through the same Assets as the running build, so resolving a reference can start
    // another load before this one has finished.
    std::shared_ptr<Object> LoadAsset(const std::string& address) override {
        return _assets.Load(address);
    }

private:
    // Both are borrowed. The resolver lives only for the length of ResolvePending, and its
    // arguments outlast it.
    SceneObject& _root;
    Assets& _assets;
};

}  // namespace

// Escapes character by character in one pass, so an inserted tilde is not escaped again: "a~/b"
// becomes "a~0~1b".
std::string JsonPointerToken(const std::string& key) {
    std::string token;
    for (char c : key) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

TemplateBuilder::TemplateBuilder(Assets& assets, std::string address)
    : _assets(assets), _address(std::move(address)) {}

// Does not return, so code after a failed check can rely on what the check tested. An empty path
// means the document's root and is shown as "/".
void TemplateBuilder::Fail(const std::string& path, const std::string& problem) const {
    ThrowAssetError(_address, path.empty() ? "/" : path, problem);
}

std::unique_ptr<SceneObject> TemplateBuilder::BuildTemplate(const nlohmann::json& root) {
    // Spans both passes, since building loads placed templates and resolving can load referenced
    // assets.
    Assets::BuildScope scope(_assets);
    // The last part of the address names a root that gives no name: "templates/crate" yields
    // "crate". Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, which keeps
    // the whole address.
    std::string defaultName = _address.substr(_address.find_last_of('/') + 1);
    std::unique_ptr<SceneObject> object = BuildNode(root, "", defaultName, 0);
    ResolvePending(*object);
    return object;
}

std::vector<std::unique_ptr<SceneObject>> TemplateBuilder::BuildScene(const nlohmann::json& scene) {
    Assets::BuildScope scope(_assets);
    if (!scene.is_object()) {
        Fail("", "expected a scene object {\"objects\": [...]}");
    }
    for (const auto& [key, value] : scene.items()) {
        if (key != "objects" && key != "name") {
            Fail("/" + JsonPointerToken(ShortForMessage(key)), "no such scene key");
        }
    }
    // The roots hang under a holder while references are resolved, so paths start at a root.
    SceneObject holder("scene");
    // A scene without "objects" is valid and yields an empty list.
    if (scene.contains("objects")) {
        const nlohmann::json& objects = scene["objects"];
        if (!objects.is_array()) {
            Fail("/objects", "expected a list of objects");
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            // Each root starts at depth 0, so the holder does not use up one of the permitted
            // levels.
            holder.AddChild(BuildNode(objects[i], "/objects/" + std::to_string(i), "Object", 0));
        }
    }
    ResolvePending(holder);
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Detaching shrinks the list being read, so the loop takes the front child until none is left.
    // This keeps the roots in the holder's order and moves them out before the holder is
    // destroyed.
    while (!holder.Children().empty()) {
        roots.push_back(holder.DetachChild(*holder.Children().front()));
    }
    return roots;
}

// Creates or clones the object first and applies the node's other keys to it afterwards. On a
// template instance, "name", "active" and the transform therefore replace what the clone brought,
// while "components" and "children" add to it. If a check fails midway, the unique_ptr frees the
// part already built.
std::unique_ptr<SceneObject> TemplateBuilder::BuildNode(const nlohmann::json& node,
                                                        const std::string& path,
                                                        const std::string& defaultName, int depth) {
    // The check comes before anything deeper is read: building recurses once per level.
    if (depth >= Assets::kMaxNodeDepth) {
        Fail(path,
             "objects nested more than " + std::to_string(Assets::kMaxNodeDepth) + " levels deep");
    }
    if (!node.is_object()) {
        Fail(path, "expected an object node, got " + reflect::JsonReader::Describe(node));
    }
    for (const auto& [key, value] : node.items()) {
        if (std::find(kNodeKeys.begin(), kNodeKeys.end(), key) == kNodeKeys.end()) {
            Fail(path + "/" + JsonPointerToken(ShortForMessage(key)), "no such node key");
        }
    }
    std::unique_ptr<SceneObject> object;
    if (node.contains("template")) {
        const nlohmann::json& address = node["template"];
        if (!address.is_string()) {
            Fail(path + "/template", "expected a template address");
        }
        std::shared_ptr<ObjectTemplate> placed;
        // Wraps the inner error in one that carries this node's path, so the message tells both
        // where the template was placed and what went wrong in loading it.
        try {
            placed = _assets.LoadTemplate(address.get<std::string>());
        } catch (const AssetError& error) {
            Fail(path + "/template", std::string("cannot instantiate: ") + error.what());
        }
        // The clone's root takes this node's own level, so its deepest object lies at depth +
        // Height() - 1. If the limit were 10, a node at depth 7 could place a template 3 levels
        // high (7 + 3 = 10) but not one of 4.
        if (depth + placed->Height() > Assets::kMaxNodeDepth) {
            Fail(path + "/template", "placing " + placed->Address() +
                                         " here nests objects more than " +
                                         std::to_string(Assets::kMaxNodeDepth) + " levels deep");
        }
        // Counted before cloning, so a load that exceeds the node limit stops before the copy is
        // made.
        _assets.CountNodes(placed->NodeCount(), _address, path + "/template");
        object = placed->Clone();
        if (node.contains("overrides")) {
            // The raw pointer stays valid when the object is later handed to its parent, because
            // moving a unique_ptr does not move the object it owns.
            _overrides.push_back({object.get(), &node["overrides"], path + "/overrides"});
        }
    } else {
        if (node.contains("overrides")) {
            Fail(path + "/overrides", "overrides need a \"template\"");
        }
        _assets.CountNodes(1, _address, path.empty() ? "/" : path);
        object = std::make_unique<SceneObject>(defaultName);
    }
    // A slash is refused because it separates the names in reference and override paths.
    if (node.contains("name")) {
        if (!node["name"].is_string() || node["name"].get<std::string>().empty() ||
            node["name"].get<std::string>().find('/') != std::string::npos) {
            Fail(path + "/name", "expected a non-empty name without '/'");
        }
        object->SetName(node["name"].get<std::string>());
    }
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) {
            Fail(path + "/active", "expected true or false");
        }
        object->SetActive(node["active"].get<bool>());
    }
    ReadTransform(*object, node, path);
    if (node.contains("components")) {
        AddComponents(*object, node["components"], path + "/components");
    }
    if (node.contains("children")) {
        const nlohmann::json& children = node["children"];
        if (!children.is_array()) {
            Fail(path + "/children", "expected a list of nodes");
        }
        for (size_t i = 0; i < children.size(); ++i) {
            object->AddChild(BuildNode(children[i], path + "/children/" + std::to_string(i),
                                       "Object", depth + 1));
        }
    }
    return object;
}

// Reads at once instead of queueing: these values hold no references, so the context needs no
// resolver. An absent key leaves its part of the transform alone, which lets an instance keep its
// template's value.
void TemplateBuilder::ReadTransform(SceneObject& object, const nlohmann::json& node,
                                    const std::string& path) {
    reflect::ReadContext context{_address, nullptr};
    Transform& transform = object.GetTransform();
    if (node.contains("position")) {
        glm::vec3 position{};
        reflect::JsonReader::Read(node["position"], path + "/position", context, position);
        transform.SetLocalPosition(position);
    }
    if (node.contains("rotation")) {
        glm::quat rotation{};
        reflect::JsonReader::Read(node["rotation"], path + "/rotation", context, rotation);
        transform.SetLocalRotation(rotation);
    }
    if (node.contains("scale")) {
        const nlohmann::json& scale = node["scale"];
        // One number scales all three axes alike: 2 becomes (2, 2, 2).
        if (scale.is_number()) {
            float uniform = 1.0f;
            reflect::JsonReader::Read(scale, path + "/scale", context, uniform);
            transform.SetLocalScale(glm::vec3(uniform));
        } else {
            glm::vec3 value{1.0f};
            reflect::JsonReader::Read(scale, path + "/scale", context, value);
            transform.SetLocalScale(value);
        }
    }
}

// Attaches each component now but queues its fields, because they may refer to objects that are
// not built yet.
void TemplateBuilder::AddComponents(SceneObject& object, const nlohmann::json& list,
                                    const std::string& path) {
    if (!list.is_array()) {
        Fail(path, "expected a list of components");
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string itemPath = path + "/" + std::to_string(i);
        const nlohmann::json& item = list[i];
        if (!item.is_object() || !item.contains("type") || !item["type"].is_string()) {
            Fail(itemPath, "expected a component {\"type\": \"...\", ...}");
        }
        const std::string typeName = item["type"].get<std::string>();
        const reflect::ObjectType* type = reflect::TypeRegistry::Find(typeName);
        if (type == nullptr) {
            Fail(itemPath + "/type",
                 "unknown component type \"" + ShortForMessage(typeName) + "\"");
        }
        std::unique_ptr<Object> created = type->create();
        // The unique_ptr keeps ownership during the cast, so a created object of the wrong kind is
        // freed when Fail throws.
        auto* component = dynamic_cast<SceneComponent*>(created.get());
        if (component == nullptr) {
            Fail(itemPath + "/type", typeName + " is not a scene component");
        }
        created.release();
        object.AddComponent(std::unique_ptr<SceneComponent>(component));
        if (item.contains("enabled")) {
            if (!item["enabled"].is_boolean()) {
                Fail(itemPath + "/enabled", "expected true or false");
            }
            component->SetEnabled(item["enabled"].get<bool>());
        }
        // Stores the address of the JSON item, not a copy. "type" and "enabled" were handled above
        // and are passed as reserved, since they are not fields of the component.
        _reads.push_back({component, type, &item, itemPath, {"type", "enabled"}});
    }
}

// Fields are read before overrides, so an override has the last word on a component that the node
// added to its instance. Overrides run in build order, parent before child. If an outer instance
// and an instance among its children both set one field, the inner value stays.
void TemplateBuilder::ResolvePending(SceneObject& root) {
    TreeResolver resolver(root, _assets);
    reflect::ReadContext context{_address, &resolver};
    for (const PendingRead& read : _reads) {
        read.type->read(*read.target, *read.fields, read.path, context, read.reserved);
    }
    for (const PendingOverrides& overrides : _overrides) {
        ApplyOverrides(overrides, context);
    }
    // Drops the pointers into the JSON and the tree, which the caller may destroy once the build
    // returns.
    _reads.clear();
    _overrides.clear();
}

void TemplateBuilder::ApplyOverrides(const PendingOverrides& pending,
                                     reflect::ReadContext& context) {
    const nlohmann::json& overrides = *pending.overrides;
    if (!overrides.is_object()) {
        Fail(pending.path, "expected {\"child/path\": {\"ComponentType\": {fields}}}");
    }
    for (const auto& [objectPath, components] : overrides.items()) {
        const std::string path = pending.path + "/" + JsonPointerToken(ShortForMessage(objectPath));
        // Override paths start at the instance, whereas references inside the fields are resolved
        // from the root being built. The instance is complete by now, so a path can also reach
        // children the node added to it.
        SceneObject* target = pending.instance->Find(objectPath);
        if (target == nullptr) {
            Fail(path, "the instance has no object at \"" + ShortForMessage(objectPath) + "\"");
        }
        if (!components.is_object()) {
            Fail(path, "expected {\"ComponentType\": {fields}}");
        }
        for (const auto& [key, fields] : components.items()) {
            const std::string componentPath = path + "/" + JsonPointerToken(ShortForMessage(key));
            // "Type" is the first component of that type, "Type#1" the second, and so on.
            std::string typeName = key;
            int index = 0;
            if (size_t hash = key.find('#'); hash != std::string::npos) {
                typeName = key.substr(0, hash);
                const char* first = key.data() + hash + 1;
                const char* last = key.data() + key.size();
                // Parsing stops at the first character that is not part of the number, so
                // "Type#1x" fails on end != last. "Type#" has no digits and sets the error, and
                // "Type#-1" parses but fails the range test.
                auto [end, error] = std::from_chars(first, last, index);
                if (error != std::errc() || end != last || index < 0) {
                    Fail(componentPath, "expected \"Type\" or \"Type#N\" with N from 0");
                }
            }
            SceneComponent* found = nullptr;
            for (const auto& component : target->Components()) {
                // The index drops only when the type matches, so other components do not count.
                // For "Type#1" the first match lowers it from 1 to 0 and the second is taken.
                if (component->TypeName() == typeName && index-- == 0) {
                    found = component.get();
                    break;
                }
            }
            // Also reached when N is beyond the last component of that type.
            if (found == nullptr) {
                Fail(componentPath, "the object has no " + ShortForMessage(key));
            }
            if (fields.contains("enabled")) {
                if (!fields["enabled"].is_boolean()) {
                    Fail(componentPath + "/enabled", "expected true or false");
                }
                found->SetEnabled(fields["enabled"].get<bool>());
            }
            const reflect::ObjectType* type = reflect::TypeRegistry::Find(typeName);
            type->read(*found, fields, componentPath, context, {"enabled"});
        }
    }
}

}  // namespace platform
