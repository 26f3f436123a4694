#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::reflect {

// Classes and structs declare their fields once, for every visitor (designer-data reader,
// cloner, dump writer, inspector):
//
//     template <class V>
//     void Fields(V& v) { v("speed", speed); v("target", _target); }
//
// Designer data goes through v(name, field); run-time state that dumps and the inspector show,
// but that is never read from designer data nor cloned, goes through v.State(name, field).
// A derived class calls its base's Fields first.
struct FieldProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
    template <class T>
    void State(std::string_view, T&) {}
};

template <class T>
concept HasFields = requires(T& object, FieldProbe& probe) {
    object.Fields(probe);
};

// Designer data that reads well field by field can still be unusable as a whole (a clip that
// lasts 1e-30 s). A class says so by declaring
//     std::optional<FieldProblem> CheckRead() const;
// which the designer-data reader calls once all fields are in; a problem becomes an asset error
// at the object's JSON path followed by `path` ("/duration").
struct FieldProblem {
    std::string path;
    std::string problem;
};

template <class T>
concept HasReadCheck = requires(const T& object) {
    { object.CheckRead() } -> std::same_as<std::optional<FieldProblem>>;
};

// Enum names for designer data and dumps: specialise with
//     template <> struct EnumEntries<ResourceType> {
//         static constexpr std::pair<ResourceType, const char*> entries[] = {...};
//     };
template <class E>
struct EnumEntries;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumEntries<E>::entries;
};

template <NamedEnum E>
const char* EnumName(E value) {
    for (const auto& [entry, name] : EnumEntries<E>::entries) {
        if (entry == value) {
            return name;
        }
    }
    return nullptr;
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [entry, entryName] : EnumEntries<E>::entries) {
        if (name == entryName) {
            return entry;
        }
    }
    return std::nullopt;
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace platform::reflect
