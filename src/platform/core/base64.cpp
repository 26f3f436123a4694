/*
 * Converts bytes to Base64 text and back, treating three bytes as a 24-bit block of four 6-bit
 * values. The encoder looks characters up in kAlphabet and the decoder reverses that with
 * DecodeChar's range arithmetic, so both must keep the same character order. One bad character or
 * misplaced padding rejects the whole text.
 */
#include "platform/core/base64.h"

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

}  // namespace

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        uint32_t block = static_cast<uint32_t>(bytes[i]) << 16;
        if (left > 1) {
            block |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        }
        if (left > 2) {
            block |= bytes[i + 2];
        }
        text += kAlphabet[(block >> 18) & 63];
        text += kAlphabet[(block >> 12) & 63];
        // Padding stands in for missing bytes: the single byte 0x4D yields values 19 and 16, so
        // the text is "TQ==".
        text += left > 1 ? kAlphabet[(block >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[block & 63] : '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    // An empty text passes this test and decodes to an empty list.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the last two places of the final group; anywhere else '='
            // falls through and is refused.
            if (c == '=' && last && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) {
                return std::nullopt;  // data after padding
            }
            values[k] = DecodeChar(c);
            if (values[k] < 0) {
                return std::nullopt;
            }
        }
        const uint32_t block = (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
        bytes.push_back(static_cast<uint8_t>(block >> 16));
        // Each '=' takes away one output byte, so "TQ==" gives one byte and a full group three.
        if (padding < 2) {
            bytes.push_back(static_cast<uint8_t>(block >> 8));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<uint8_t>(block));
        }
    }
    return bytes;
}

}  // namespace platform
