/*
 * Turns objects that declare Fields into JSON by passing them a writer as the visitor. Fields
 * hands each declared field to the writer, and ToJson picks the JSON form from the field's type at
 * compile time, recursing through optionals, lists, maps and nested objects with fields. The
 * traits in detail drive that choice, and the designer-data reader shares some of them. References
 * and pointers are written as a name, address or type and are not followed, so objects that refer
 * to each other cause no endless recursion.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/asset_ref.h"
#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/reflect/fields.h"

namespace platform::reflect {

// Writes declared fields as JSON, for dumps, the inspector and saved records. Values are written
// the way the designer-data reader accepts them, except references, which show the referenced
// name. `Json` is nlohmann::json (keys sorted) or nlohmann::ordered_json (declaration order).
template <class Json>
class BasicJsonWriter {
public:
    explicit BasicJsonWriter(Json& out) : _out(out) {}

    // Assigns by key, so if a derived class declares a name its base has already written, the
    // later value replaces the earlier one.
    template <class T>
    void operator()(std::string_view name, T& value) {
        _out[std::string(name)] = ToJson(value);
    }
    // State is written like any other field, without a mark. The reader does not accept such keys
    // as declared fields, so output containing them does not read back unchanged.
    template <class T>
    void State(std::string_view name, T& value) {
        (*this)(name, value);
    }

    template <HasFields T>
    static Json FieldsToJson(const T& object) {
        // Starting from an empty object makes a type that declares no fields come out as {} and
        // not as null.
        Json out = Json::object();
        BasicJsonWriter writer(out);
        // Fields is not const because the reader assigns through it. The cast relies on Fields
        // doing nothing but visiting, as the writer itself only reads the values.
        const_cast<T&>(object).Fields(writer);
        return out;
    }

    template <class T>
    static Json ToJson(const T& value);

private:
    // Borrowed from the caller, so the JSON value must outlive the writer.
    Json& _out;
};

using JsonWriter = BasicJsonWriter<nlohmann::json>;
using RecordWriter = BasicJsonWriter<nlohmann::ordered_json>;

std::string EntityToString(ecs::Entity entity);

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsInterfaceRef : std::false_type {};
template <class T>
struct IsInterfaceRef<InterfaceRef<T>> : std::true_type {};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class V>
struct IsStringMap<std::map<std::string, V>> : std::true_type {};
template <class T>
struct IsIntMap : std::false_type {};
template <class V>
struct IsIntMap<std::map<int, V>> : std::true_type {};
}  // namespace detail

// The first matching branch wins and the others are discarded at compile time, so each type needs
// to satisfy only the code of its own branch.
template <class Json>
template <class T>
Json BasicJsonWriter<Json>::ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            // A value with no entry in EnumEntries falls through to its underlying number, which
            // the reader accepts as well.
            if (const char* name = EnumName(value)) {
                return name;
            }
        }
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        // An initialiser list of numbers becomes a JSON array, which is the form the reader
        // expects for vectors.
        return {value.x, value.y};
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return {value.x, value.y, value.z};
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return {value.x, value.y, value.z, value.w};
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        // Rotations are written as three Euler angles because the reader takes a list of three and
        // rebuilds the quaternion with QuatFromEuler.
        glm::vec3 euler = EulerFromQuat(value);
        return {euler.x, euler.y, euler.z};
    } else if constexpr (std::is_same_v<T, Color>) {
        return {value.r, value.g, value.b, value.a};
    } else if constexpr (std::is_same_v<T, ecs::Entity>) {
        return EntityToString(value);
    } else if constexpr (detail::IsRef<T>::value || detail::IsInterfaceRef<T>::value) {
        const Object* object = value.AsObject();
        return object ? Json(object->Name()) : Json(nullptr);
    } else if constexpr (detail::IsAssetRef<T>::value) {
        // Only the address is written, whether or not the asset is loaded. Null for an empty
        // address reads back as a default AssetRef.
        return value.address.empty() ? Json(nullptr) : Json(value.address);
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) {
            array.push_back(ToJson(item));
        }
        return array;
    } else if constexpr (detail::IsStringMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, item] : value) {
            object[key] = ToJson(item);
        }
        return object;
    } else if constexpr (detail::IsIntMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, item] : value) {
            // JSON keys are strings, so 7 becomes "7". With nlohmann::json the keys then sort as
            // text, "10" before "2"; ordered_json keeps the map's numeric order.
            object[std::to_string(key)] = ToJson(item);
        }
        return object;
    } else if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_base_of_v<Object, Pointee>) {
            return value ? Json(value->Name()) : Json(nullptr);
        } else {
            // A pointer to a type not derived from Object has no Name to show, so the output tells
            // only its type and whether it is set.
            return value ? Json("<" + ShortTypeName<Pointee>() + ">") : Json(nullptr);
        }
    } else if constexpr (HasFields<T>) {
        return FieldsToJson(value);
    } else {
        // The condition depends on T, so it fails only when ToJson is instantiated for a type that
        // no branch handles.
        static_assert(sizeof(T) == 0, "JsonWriter: field type not supported");
    }
}

}  // namespace platform::reflect
