/*
 * Decodes UTF-8 in one pass, taking each sequence's length from its first byte. After a malformed
 * sequence it moves on by one byte only, so a good character right behind it is still found.
 */
#include "platform/core/utf8.h"

namespace platform {

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> codepoints;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            codepoints.push_back('?');
            ++i;
            continue;
        }
        // Strips the length bits from the first byte: for 0xC3 0xA9 the mask 0x1F leaves 3, and
        // adding the low six bits of 0xA9 gives 0xE9.
        uint32_t value = length == 1 ? c : (c & (0xFF >> (length + 1)));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next >> 6) == 2;
            value = (value << 6) | (next & 0x3F);
        }
        codepoints.push_back(valid ? value : '?');
        i += valid ? length : 1;
    }
    return codepoints;
}

}  // namespace platform
