#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/json_reader.h"
#include "platform/reflect/json_writer.h"
#include "platform/reflect/record_text_writer.h"

namespace platform::reflect {

// Plain records as compact JSON: field names as keys in declaration order, lists as arrays,
// nested records as objects.
template <HasFields T>
std::string ToRecordJson(const T& record) {
    return RecordTextWriter::Write(record);
}

// Reads a record written by ToRecordJson; fields missing from the text keep their defaults.
// Raises AssetError (naming `source` and the JSON path) for text that is not such a record.
template <HasFields T>
T FromRecordJson(const std::string& text, const std::string& source) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(source + ": not valid JSON: " + error.what());
    }
    T record{};
    ReadContext context{source, nullptr};
    JsonReader::ReadFields(json, "", context, record);
    return record;
}

// A record read back as far as it goes.
template <HasFields T>
struct RecordRead {
    T record{};
    // False when the text is not a JSON object at all; the record is then the default one.
    bool parsed = true;
    // One line per damaged field, unknown key or bad list element, each naming its JSON path.
    std::vector<std::string> problems;
};

// Reads a record the way a save must be read: every field that can be read is kept, and what
// cannot be read keeps its default and is listed in `problems`.
template <HasFields T>
RecordRead<T> ReadRecordJsonKeeping(const std::string& text, const std::string& source) {
    RecordRead<T> result;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        result.parsed = false;
        result.problems.push_back(source + ": not valid JSON: " + error.what());
        return result;
    }
    if (!json.is_object()) {
        result.parsed = false;
        result.problems.push_back(source + ": expected an object, got " +
                                  JsonReader::Describe(json));
        return result;
    }
    ReadContext context{source, nullptr, &result.problems};
    JsonReader::ReadFields(json, "", context, result.record);
    return result;
}

}  // namespace platform::reflect
