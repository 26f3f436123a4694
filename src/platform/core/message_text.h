#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Names and values from outside (type names, keys, addresses, stored texts) can be any length;
// a message carries at most this many bytes of one.
constexpr size_t kMessageNameLimit = 200;

// `text` itself when it is at most `limit` bytes, else its first bytes up to a whole UTF-8
// character within the limit, followed by "…".
std::string ShortForMessage(std::string_view text, size_t limit = kMessageNameLimit);

// A JSON value as a message shows it: its compact text, cut like ShortForMessage, never
// walking deeper than a few levels into nested lists and objects.
std::string ShortJsonForMessage(const nlohmann::json& value, size_t limit = kMessageNameLimit);

}  // namespace platform
