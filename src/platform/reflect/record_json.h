#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/reflect/json_reader.h"
#include "platform/reflect/json_writer.h"

namespace platform::reflect {

// Plain records as compact JSON: field names as keys in declaration order, lists as arrays,
// nested records as objects.
template <HasFields T>
std::string ToRecordJson(const T& record) {
    return RecordWriter::FieldsToJson(record).dump();
}

// Reads a record written by ToRecordJson; fields missing from the text keep their defaults.
// Raises AssetError (naming `source` and the JSON path) for text that is not such a record.
template <HasFields T>
T FromRecordJson(const std::string& text, const std::string& source) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw AssetError(source + ": not valid JSON: " + error.what());
    }
    T record{};
    ReadContext context{source, nullptr};
    JsonReader::ReadFields(json, "", context, record);
    return record;
}

}  // namespace platform::reflect
