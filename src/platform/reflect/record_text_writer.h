#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/reflect/fields.h"
#include "platform/reflect/json_writer.h"

namespace platform::reflect {

// Writes a record's declared fields straight into compact JSON text: the same bytes as
// RecordWriter::FieldsToJson(record).dump(), without building the JSON tree first (a save
// writes its records every time something changes). Integers, booleans, plain ASCII text,
// lists, maps and nested records are written here; other values (floating-point numbers, text
// with control or non-ASCII characters, enums, vectors of floats...) go through nlohmann one
// value at a time, so their bytes, and the errors for text that is not UTF-8, are its own.
class RecordTextWriter {
public:
    template <HasFields T>
    static std::string Write(const T& record) {
        std::string out;
        WriteRecord(out, record);
        return out;
    }

    template <class T>
    void operator()(std::string_view name, T& value) {
        _out += _first ? '{' : ',';
        _first = false;
        WriteText(_out, name);
        _out += ':';
        WriteValue(_out, value);
    }
    template <class T>
    void State(std::string_view name, T& value) {
        (*this)(name, value);
    }

private:
    explicit RecordTextWriter(std::string& out) : _out(out) {}

    template <HasFields T>
    static void WriteRecord(std::string& out, const T& record) {
        RecordTextWriter writer(out);
        const_cast<T&>(record).Fields(writer);
        out += writer._first ? "{}" : "}";
    }

    template <class T>
    static void WriteValue(std::string& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_integral_v<T>) {
            char digits[24];
            const auto written =
                std::is_signed_v<T>
                    ? std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value))
                    : std::to_chars(digits, digits + sizeof digits,
                                    static_cast<unsigned long long>(value));
            out.append(digits, written.ptr);
        } else if constexpr (std::is_same_v<T, std::string>) {
            WriteText(out, value);
        } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
            out += '[';
            for (size_t i = 0; i < value.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                WriteValue(out, value[i]);
            }
            out += ']';
        } else if constexpr (HasFields<T>) {
            WriteRecord(out, value);
        } else {
            out += RecordWriter::ToJson(value).dump();
        }
    }

    // Plain ASCII text needs only quotes and backslashes escaped; anything else is nlohmann's.
    static void WriteText(std::string& out, std::string_view text) {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x80) {
                out += nlohmann::ordered_json(std::string(text)).dump();
                return;
            }
        }
        out += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                out += '\\';
            }
            out += c;
        }
        out += '"';
    }

    std::string& _out;
    bool _first = true;
};

}  // namespace platform::reflect
