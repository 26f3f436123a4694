#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Standard Base64 (RFC 4648 alphabet, '=' padding).
std::string Base64Encode(const std::vector<uint8_t>& bytes);
// The decoded bytes, or nothing when the text is not padded standard Base64.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace platform
