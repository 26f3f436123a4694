/*
 * Keeps one process-wide registry in two maps: name to ObjectType, and C++ type to name, so a
 * lookup by class goes through the name. The registry is a local static built on first use, so Add
 * also works during static initialisation of other files.
 */
#include "platform/reflect/type_registry.h"

#include <map>

namespace platform::reflect {
namespace {

struct Registry {
    std::map<std::string, ObjectType> byName;
    std::map<std::type_index, std::string> names;
};

Registry& Types() {
    static Registry registry;
    return registry;
}

}  // namespace

void TypeRegistry::Add(ObjectType type) {
    Registry& registry = Types();
    auto existing = registry.byName.find(type.name);
    // Registering the same class again under its name replaces the entry; only a different class
    // under a taken name is refused, before either map changes.
    if (existing != registry.byName.end() && existing->second.type != type.type) {
        throw std::logic_error("Two classes registered as " + type.name);
    }
    registry.names[type.type] = type.name;
    registry.byName[type.name] = std::move(type);
}

const ObjectType* TypeRegistry::Find(const std::string& name) {
    auto found = Types().byName.find(name);
    return found == Types().byName.end() ? nullptr : &found->second;
}

const ObjectType* TypeRegistry::Find(std::type_index type) {
    auto found = Types().names.find(type);
    return found == Types().names.end() ? nullptr : Find(found->second);
}

std::string TypeRegistry::NameOf(const Object& object) {
    if (const ObjectType* type = Find(std::type_index(typeid(object)))) {
        return type->name;
    }
    return ShortTypeName(typeid(object));
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, type] : Types().byName) {
        names.push_back(name);
    }
    return names;
}

}  // namespace platform::reflect
