/*
 * Checks an address one '/'-separated segment at a time and stops at the first that breaks a rule.
 * IsValidAssetAddress answers with a bool, and CheckAssetAddress turns a refusal into an
 * AssetError.
 */
#include "platform/assets/asset_address.h"

#include "platform/core/message_text.h"
#include "platform/reflect/asset_error.h"

namespace platform {

bool IsValidAssetAddress(std::string_view address) {
    if (address.empty() || address.size() > 256) {
        return false;
    }
    size_t start = 0;
    while (true) {
        size_t end = address.find('/', start);
        // "templates/player" gives "templates", then "player" from offset 10.
        std::string_view segment = address.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The empty test also catches a leading, trailing or doubled '/': "a/" leaves an empty
        // last segment.
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        for (char c : segment) {
            bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ' ';
            if (!allowed) {
                return false;
            }
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

void CheckAssetAddress(std::string_view address) {
    if (!IsValidAssetAddress(address)) {
        throw AssetError("Invalid asset address \"" + ShortForMessage(address) + "\"");
    }
}

}  // namespace platform
