#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"
#include "platform/reflect/json_writer.h"

namespace platform::reflect {

// Maps objects of a source tree to their clones, so references inside a cloned tree point into
// the clone.
using RemapTable = std::unordered_map<const Object*, Object*>;

// Copies declared designer fields from one object to another of the same class: a first pass
// over the source records each field's address, a second pass over the target assigns them in
// the same order. State fields are not copied.
class FieldCapture {
public:
    template <class T>
    void operator()(std::string_view, T& field) {
        _fields.push_back({&field, &typeid(T)});
    }
    template <class T>
    void State(std::string_view, T&) {}

    struct Captured {
        const void* address;
        const std::type_info* type;
    };
    const std::vector<Captured>& Fields() const { return _fields; }

private:
    std::vector<Captured> _fields;
};

class FieldApply {
public:
    explicit FieldApply(const FieldCapture& capture) : _captured(capture.Fields()) {}

    template <class T>
    void operator()(std::string_view, T& field) {
        const FieldCapture::Captured& source = _captured.at(_next++);
        if (*source.type != typeid(T)) {
            throw std::logic_error("Field order differs between source and clone");
        }
        field = *static_cast<const T*>(source.address);
    }
    template <class T>
    void State(std::string_view, T&) {}

private:
    const std::vector<FieldCapture::Captured>& _captured;
    size_t _next = 0;
};

template <HasFields T>
void CopyFields(const T& source, T& target) {
    FieldCapture capture;
    const_cast<T&>(source).Fields(capture);
    FieldApply apply(capture);
    target.Fields(apply);
}

// Points every reference field (also inside lists, maps and nested records) that names an
// object of the source tree at that object's clone.
class RefRemapper {
public:
    explicit RefRemapper(const RemapTable& table) : _table(table) {}

    template <class T>
    void operator()(std::string_view, T& field) {
        Remap(field);
    }
    template <class T>
    void State(std::string_view, T&) {}

    template <class T>
    void Remap(T& value) {
        if constexpr (detail::IsRef<T>::value) {
            auto found = _table.find(value.Get());
            if (value.Get() != nullptr && found != _table.end()) {
                using Target = std::remove_pointer_t<decltype(value.Get())>;
                value = T(dynamic_cast<Target*>(found->second));
            }
        } else if constexpr (detail::IsOptional<T>::value) {
            if (value) {
                Remap(*value);
            }
        } else if constexpr (IsVector<T>::value) {
            for (auto& item : value) {
                Remap(item);
            }
        } else if constexpr (detail::IsStringMap<T>::value) {
            for (auto& [key, item] : value) {
                Remap(item);
            }
        } else if constexpr (HasFields<T>) {
            value.Fields(*this);
        }
    }

private:
    const RemapTable& _table;
};

}  // namespace platform::reflect
