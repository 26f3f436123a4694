#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/reflect/cloner.h"
#include "platform/reflect/json_reader.h"
#include "platform/reflect/json_writer.h"

namespace platform::reflect {

// What the engine knows about a class designers can place: scene components and config assets.
struct ObjectType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Object>()> create;
    // Reads designer data from a JSON object; `reserved` keys are handled by the caller.
    std::function<void(Object&, const nlohmann::json&, const std::string& path, ReadContext&,
                       const std::vector<std::string>& reserved)>
        read;
    std::function<void(const Object& source, Object& target)> copy;
    std::function<void(Object&, const RemapTable&)> remap;
    std::function<nlohmann::json(const Object&)> dump;
};

// One registry of designer-placeable classes by name. Each class declares its fields once
// (template <class V> void Fields(V&)); reading, cloning and dumping are derived from that.
class TypeRegistry {
public:
    template <class T>
    static void Register(const std::string& name);

    static const ObjectType* Find(const std::string& name);
    static const ObjectType* Find(std::type_index type);
    // The registered name of an object's class, or its C++ name when it is not registered.
    static std::string NameOf(const Object& object);
    static std::vector<std::string> Names();

private:
    static void Add(ObjectType type);
};

template <class T>
void TypeRegistry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Object, T>, "registered types derive from Object");
    ObjectType type;
    type.name = name;
    type.type = typeid(T);
    type.create = [] { return std::make_unique<T>(); };
    type.read = [](Object& object, const nlohmann::json& value, const std::string& path,
                   ReadContext& context, const std::vector<std::string>& reserved) {
        if constexpr (HasFields<T>) {
            JsonReader::ReadFields(value, path, context, static_cast<T&>(object), reserved);
        } else {
            JsonReader reader(value, path, context);
            reader.CheckUnknownKeys(reserved);
        }
    };
    type.copy = [](const Object& source, Object& target) {
        if constexpr (HasFields<T>) {
            CopyFields(static_cast<const T&>(source), static_cast<T&>(target));
        }
    };
    type.remap = [](Object& object, const RemapTable& table) {
        if constexpr (HasFields<T>) {
            RefRemapper remapper(table);
            static_cast<T&>(object).Fields(remapper);
        }
    };
    type.dump = [](const Object& object) {
        if constexpr (HasFields<T>) {
            return JsonWriter::FieldsToJson(static_cast<const T&>(object));
        } else {
            return nlohmann::json::object();
        }
    };
    Add(std::move(type));
}

}  // namespace platform::reflect
