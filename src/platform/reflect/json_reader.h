#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/asset_ref.h"
#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/message_text.h"
#include "platform/core/object.h"
#include "platform/reflect/asset_error.h"
#include "platform/reflect/fields.h"
#include "platform/reflect/json_writer.h"

namespace platform::reflect {

// Resolves references written in designer data, relative to the tree being read.
class IReferenceResolver {
public:
    virtual ~IReferenceResolver() = default;
    // The scene object at `path` ("." is the tree's root, "Body/Gun" a descendant), or null.
    virtual Object* FindObject(const std::string& path) = 0;
    // The components of the object at `path`, in order (empty when there is no such object).
    virtual std::vector<Object*> FindComponents(const std::string& path) = 0;
    // The component of registered type `typeName` at `path`, or null.
    virtual Object* FindComponent(const std::string& path, const std::string& typeName) = 0;
    // Loads (or returns the cached) asset at `address`; raises AssetError when it cannot.
    virtual std::shared_ptr<Object> LoadAsset(const std::string& address) = 0;
};

struct ReadContext {
    std::string address;  // of the asset being read, for messages
    IReferenceResolver* resolver = nullptr;
    // When set, reading goes on past bad data: a field that cannot be read keeps the value it
    // had, an unknown key is skipped, a bad list element is left at its default (records, whose
    // place in the list may matter) or dropped (plain values), and each problem is listed here.
    // Stored records use this so that one damaged field never costs the rest of the record.
    std::vector<std::string>* problems = nullptr;
};

// Reads designer data from JSON into declared fields. Fields absent from the JSON keep their
// defaults; keys that name no field, and values of the wrong type, are reported as AssetError
// with the asset's address and the JSON path. State fields (v.State) are never read.
class JsonReader {
public:
    JsonReader(const nlohmann::json& object, std::string path, ReadContext& context)
        : _object(object), _path(std::move(path)), _context(context) {}

    template <class T>
    void operator()(std::string_view name, T& field) {
        std::string key(name);
        _seen.insert(key);
        auto found = _object.find(key);
        if (found != _object.end()) {
            ReadOrNote(*found, _path + "/" + key, _context, field);
        }
    }
    template <class T>
    void State(std::string_view, T&) {}

    // Reports the first key that is neither a declared field nor one of `reserved`.
    void CheckUnknownKeys(const std::vector<std::string>& reserved = {}) const;

    // Reads every declared field of `target` from the JSON object `value`.
    template <HasFields T>
    static void ReadFields(const nlohmann::json& value, const std::string& path,
                           ReadContext& context, T& target,
                           const std::vector<std::string>& reserved = {}) {
        if (!value.is_object()) {
            Fail(context, path, "expected an object, got " + Describe(value));
        }
        JsonReader reader(value, path, context);
        target.Fields(reader);
        reader.CheckUnknownKeys(reserved);
        if constexpr (HasReadCheck<T>) {
            if (std::optional<FieldProblem> problem = std::as_const(target).CheckRead()) {
                Fail(context, path + problem->path, problem->problem);
            }
        }
    }

    template <class T>
    static void Read(const nlohmann::json& value, const std::string& path, ReadContext& context,
                     T& out);
    // Read, except that with `context.problems` set a failure is listed there and leaves `out`
    // as it was; returns false then.
    template <class T>
    static bool ReadOrNote(const nlohmann::json& value, const std::string& path,
                           ReadContext& context, T& out);

    [[noreturn]] static void Fail(const ReadContext& context, const std::string& path,
                                  const std::string& problem);
    static std::string Describe(const nlohmann::json& value);
    // The value's text for a message, cut to a length a message can carry.
    static std::string Dump(const nlohmann::json& value);
    // A key from designer data as a JSON path shows it in a message, cut likewise.
    static std::string PathKey(const std::string& key);

private:
    static float Number(const nlohmann::json& value, const std::string& path,
                        const ReadContext& context);
    static std::vector<float> Numbers(const nlohmann::json& value, size_t minCount, size_t maxCount,
                                      const std::string& path, const ReadContext& context);
    static Color ReadColor(const nlohmann::json& value, const std::string& path,
                           const ReadContext& context);
    static Object* ReadObjectRef(const nlohmann::json& value, const std::string& path,
                                 ReadContext& context,
                                 const std::function<Object*(const std::vector<Object*>&)>& pick,
                                 const std::function<Object*(Object*)>& accept);
    static std::shared_ptr<Object> ReadAsset(const std::string& address, const std::string& path,
                                             ReadContext& context);

    template <class T>
    static void ReadInteger(const nlohmann::json& value, const std::string& path,
                            const ReadContext& context, T& out);
    template <class T>
    static void ReadRef(const nlohmann::json& value, const std::string& path, ReadContext& context,
                        Ref<T>& out);

    const nlohmann::json& _object;
    std::string _path;
    ReadContext& _context;
    std::set<std::string> _seen;
};

template <class T>
void JsonReader::ReadInteger(const nlohmann::json& value, const std::string& path,
                             const ReadContext& context, T& out) {
    // Integers written as such are compared exactly: through a double, 64-bit values would lose
    // their last digits and the largest would pass the range check only to overflow.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (!std::in_range<T>(number)) {
            Fail(context, path, "integer out of range: " + Dump(value));
        }
        out = static_cast<T>(number);
        return;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (!std::in_range<T>(number)) {
            Fail(context, path, "integer out of range: " + Dump(value));
        }
        out = static_cast<T>(number);
        return;
    }
    if (!value.is_number_float()) {
        Fail(context, path, "expected an integer, got " + Describe(value));
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::floor(number) != number) {
        Fail(context, path, "expected an integer, got " + Dump(value));
    }
    // 2^N as a double is exact; the largest value of T rounds up to it for 64-bit types.
    constexpr double kUpper = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (number < static_cast<double>(std::numeric_limits<T>::lowest()) || number >= kUpper) {
        Fail(context, path, "integer out of range: " + Dump(value));
    }
    out = static_cast<T>(number);
}

template <class T>
void JsonReader::ReadRef(const nlohmann::json& value, const std::string& path, ReadContext& context,
                         Ref<T>& out) {
    auto pick = [](const std::vector<Object*>& components) -> Object* {
        for (Object* component : components) {
            if (dynamic_cast<T*>(component) != nullptr) {
                return component;
            }
        }
        return nullptr;
    };
    auto accept = [](Object* object) -> Object* { return dynamic_cast<T*>(object); };
    Object* object = ReadObjectRef(value, path, context, pick, accept);
    out = Ref<T>(dynamic_cast<T*>(object));
}

template <class T>
bool JsonReader::ReadOrNote(const nlohmann::json& value, const std::string& path,
                            ReadContext& context, T& out) {
    if constexpr (std::is_copy_constructible_v<T>) {
        if (context.problems != nullptr) {
            T read = out;
            try {
                Read(value, path, context, read);
            } catch (const AssetError& error) {
                context.problems->push_back(error.what());
                return false;
            }
            out = std::move(read);
            return true;
        }
    }
    Read(value, path, context, out);
    return true;
}

template <class T>
void JsonReader::Read(const nlohmann::json& value, const std::string& path, ReadContext& context,
                      T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            Fail(context, path, "expected true or false, got " + Describe(value));
        }
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(value, path, context, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(Number(value, path, context));
    } else if constexpr (std::is_enum_v<T>) {
        if (value.is_string()) {
            if constexpr (NamedEnum<T>) {
                if (auto parsed = EnumFromName<T>(value.get<std::string>())) {
                    out = *parsed;
                    return;
                }
            }
            Fail(context, path, "unknown " + ShortTypeName<T>() + " value " + Dump(value));
        }
        std::underlying_type_t<T> number{};
        ReadInteger(value, path, context, number);
        out = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            Fail(context, path, "expected a string, got " + Describe(value));
        }
        out = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        constexpr size_t n = T::length();
        std::vector<float> numbers = Numbers(value, n, n, path, context);
        for (size_t i = 0; i < n; ++i) {
            out[static_cast<int>(i)] = numbers[i];
        }
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        std::vector<float> euler = Numbers(value, 3, 3, path, context);
        out = QuatFromEuler(glm::vec3(euler[0], euler[1], euler[2]));
    } else if constexpr (std::is_same_v<T, Color>) {
        out = ReadColor(value, path, context);
    } else if constexpr (detail::IsRef<T>::value) {
        ReadRef(value, path, context, out);
    } else if constexpr (detail::IsAssetRef<T>::value) {
        using Asset = typename std::remove_reference_t<decltype(*out.asset)>;
        if (value.is_null()) {
            out = T{};
            return;
        }
        if (!value.is_string()) {
            Fail(context, path, "expected an asset address, got " + Describe(value));
        }
        std::string address = value.get<std::string>();
        std::shared_ptr<Object> asset = ReadAsset(address, path, context);
        auto typed = std::dynamic_pointer_cast<Asset>(asset);
        if (!typed) {
            Fail(context, path,
                 "asset " + ShortForMessage(address) + " is not a " + ShortTypeName<Asset>());
        }
        out.address = address;
        out.asset = std::move(typed);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
        } else {
            typename T::value_type item{};
            Read(value, path, context, item);
            out = std::move(item);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            Fail(context, path, "expected a list, got " + Describe(value));
        }
        T items;
        items.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            items.emplace_back();
            if (!ReadOrNote(value[i], path + "/" + std::to_string(i), context, items.back())) {
                if constexpr (!HasFields<typename T::value_type>) {
                    items.pop_back();
                }
            }
        }
        out = std::move(items);
    } else if constexpr (detail::IsStringMap<T>::value) {
        if (!value.is_object()) {
            Fail(context, path, "expected an object, got " + Describe(value));
        }
        T items;
        for (const auto& [key, item] : value.items()) {
            if (!ReadOrNote(item, path + "/" + PathKey(key), context, items[key])) {
                items.erase(key);
            }
        }
        out = std::move(items);
    } else if constexpr (HasFields<T>) {
        ReadFields(value, path, context, out);
    } else {
        static_assert(sizeof(T) == 0,
                      "JsonReader: not a designer-data type; declare it with v.State(...)");
    }
}

}  // namespace platform::reflect
