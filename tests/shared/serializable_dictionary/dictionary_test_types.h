/*
 * Supplies sample types for dictionary tests: a config and a scene component whose members are
 * dictionaries with enum, string and integer keys. Each type lists its members in Fields, through
 * which reflection reaches them. RegisterTypes makes the two classes known by name, and ReadInto
 * fills an object from JSON.
 */
#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"
#include "platform/reflect/json_reader.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"
#include "shared/serializable_dictionary/editor_serialized_dictionary.h"
#include "shared/serializable_dictionary/serializable_dictionary.h"

namespace dictionary_test {

enum class Resource { Money = 0, Supplies = 1 };

}  // namespace dictionary_test

// Stands outside dictionary_test because a specialization must be declared in a namespace that
// encloses its template. It must also come before the first use of the enum's entries.
template <>
struct platform::reflect::EnumEntries<dictionary_test::Resource> {
    static constexpr std::pair<dictionary_test::Resource, const char*> entries[] = {
        {dictionary_test::Resource::Money, "Money"},
        {dictionary_test::Resource::Supplies, "Supplies"}};
};

namespace dictionary_test {

struct Counter {
    int amount = 0;
    std::string label;

    // The visitor gets each member by reference under its key, so a member left out here is not
    // visited.
    template <class V>
    void Fields(V& v) {
        v("amount", amount);
        v("label", label);
    }

    // Compares amount and label, so a test can check a whole entry at once.
    friend bool operator==(const Counter&, const Counter&) = default;
};

// A config asset holding one dictionary of each kind.
class TablesConfig : public platform::Object {
public:
    Modules::Shared::SerializableDictionary<Resource, int> prices;
    // Names its storage type explicitly, while the other dictionaries rely on their defaults.
    Modules::Shared::SerializableDictionary<std::string, Counter,
                                            Modules::Shared::SerializableDictionaryStorage<Counter>>
        counters;
    Modules::Shared::EditorSerializedDictionary<int, float> speeds;

    template <class V>
    void Fields(V& v) {
        v("prices", prices);
        v("counters", counters);
        v("speeds", speeds);
    }
};

// A scene component whose dictionaries refer to objects of its own template.
class TargetsComponent : public platform::SceneComponent {
public:
    Modules::Shared::SerializableDictionary<std::string, platform::Ref<platform::SceneObject>>
        named;
    Modules::Shared::EditorSerializedDictionary<int, platform::Ref<platform::SceneObject>> numbered;

    template <class V>
    void Fields(V& v) {
        v("named", named);
        v("numbered", numbered);
    }
};

inline void RegisterTypes() {
    // The registered names differ from the class names by the prefix Dictionary.
    platform::reflect::TypeRegistry::Register<TablesConfig>("DictionaryTablesConfig");
    platform::reflect::TypeRegistry::Register<TargetsComponent>("DictionaryTargetsComponent");
}

// Reads designer data into an existing object, the way loading and template overrides do.
template <class T>
void ReadInto(T& target, const nlohmann::json& json) {
    platform::reflect::ReadContext context{"tests/dictionary", nullptr};
    platform::reflect::JsonReader::Read(json, "", context, target);
}

}  // namespace dictionary_test
