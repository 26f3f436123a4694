#pragma once

#include <string>
#include <string_view>

namespace platform {

// An asset address is a relative path under the assets folder without the extension
// ("templates/player"). Only letters, digits, '_', '-', '.', ' ' and '/' as a separator are
// allowed; no empty, "." or ".." segments, no leading or trailing '/'. Addresses come from
// designer data, so they are checked before they become part of a file path.
bool IsValidAssetAddress(std::string_view address);

// Raises AssetError naming the address when it is not valid.
void CheckAssetAddress(std::string_view address);

}  // namespace platform
