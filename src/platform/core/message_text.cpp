/*
 * Shortens text and JSON values to a size fit for messages. AppendJson writes compact JSON and
 * stops adding once the output is past the limit; ShortForMessage then makes the exact cut. That
 * overrun matters, as it is how the second step knows that something was left out.
 */
#include "platform/core/message_text.h"

namespace platform {
namespace {

// Nested values deeper than this show as "…"; dumping a value recurses once per level.
constexpr int kMessageJsonDepth = 8;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Appends the compact text of `value` to `out` until `out` is longer than `limit`.
void AppendJson(const nlohmann::json& value, int depth, size_t limit, std::string& out) {
    if (out.size() > limit) {
        return;
    }
    if (!value.is_structured()) {
        // The replace handler substitutes malformed UTF-8 in strings, where the default one would
        // throw.
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    const bool isArray = value.is_array();
    if (value.empty()) {
        out += isArray ? "[]" : "{}";
        return;
    }
    if (depth >= kMessageJsonDepth) {
        out += isArray ? "[…]" : "{…}";
        return;
    }
    out += isArray ? '[' : '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
        if (!first) {
            out += ',';
        }
        first = false;
        if (!isArray) {
            // Passing the key through as a JSON string gets it quoted and escaped.
            AppendJson(nlohmann::json(it.key()), depth + 1, limit, out);
            out += ':';
        }
        AppendJson(it.value(), depth + 1, limit, out);
    }
    out += isArray ? ']' : '}';
}

}  // namespace

std::string ShortForMessage(std::string_view text, size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    size_t end = limit;
    // The byte at `end` is the first one dropped. If it continues a character, the cut moves back
    // to that character's start: "aéb" with limit 2 becomes "a…", not "a" and half of "é".
    while (end > 0 && IsContinuationByte(text[end])) {
        --end;
    }
    return std::string(text.substr(0, end)) + "…";
}

std::string ShortJsonForMessage(const nlohmann::json& value, size_t limit) {
    std::string out;
    AppendJson(value, 0, limit, out);
    return ShortForMessage(out, limit);
}

}  // namespace platform
