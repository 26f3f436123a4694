#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The code points of a UTF-8 string; malformed bytes become '?'.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace platform
