/*
 * Splits a UTF-8 text at white space and converts each piece to a float, whatever the process
 * locale. The splitter finds blanks by decoding characters, and each piece is checked by hand and
 * rewritten before std::from_chars converts it. A bad piece throws, and the splitter rethrows the
 * error with the piece's position, so callers get a full list or none.
 */
#include "shared/upgradables/values_range.h"

#include <charconv>
#include <string>
#include <system_error>

namespace Modules::Shared {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Length in bytes of the white-space character starting at `at`, or 0 when there is none.
size_t WhiteSpaceAt(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return IsWhiteSpace(lead) ? 1 : 0;
    }
    // Decodes a two- or three-byte character, which covers all the code points IsWhiteSpace knows.
    // For the bytes C2 A0 the lead gives 2, and (2 << 6) | 0x20 is 0xA0, a no-break space of
    // length 2.
    size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else {
        return 0;  // four-byte characters and stray bytes are never white space
    }
    // A sequence cut off by the end of the text must not be read past it.
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    return IsWhiteSpace(code) ? length : 0;
}

std::string Quote(std::string_view piece) {
    return "\"" + std::string(piece) + "\"";
}

}  // namespace

float ParseValuesRangeNumber(std::string_view piece) {
    // Rewritten into the plain form std::from_chars reads: [-]digits[.digits][e[-]digits].
    std::string plain;
    size_t at = 0;
    if (at < piece.size() && (piece[at] == '+' || piece[at] == '-')) {
        // Only a minus is copied, since std::from_chars rejects a leading plus.
        if (piece[at] == '-') {
            plain += '-';
        }
        ++at;
    }
    bool digits = false;
    bool decimal = false;
    std::string integer;
    std::string fraction;
    // Stops at the first character that doesn't fit, such as a second comma or a dot after the
    // comma; the check after the exponent then rejects what is left. Dots are dropped, so "1.000"
    // collects the integer "1000".
    for (; at < piece.size(); ++at) {
        const char c = piece[at];
        if (IsDigit(c)) {
            (decimal ? fraction : integer) += c;
            digits = true;
        } else if (c == ',' && !decimal) {
            decimal = true;
        } else if (c == '.' && digits && !decimal) {
            // a group separator: allowed between digits of the whole part only
        } else {
            break;
        }
    }
    if (!digits) {
        throw ValuesRangeError(Quote(piece) + " is not a number");
    }
    // A piece such as ",5" has no whole part and becomes "0.5".
    plain += integer.empty() ? "0" : integer;
    if (!fraction.empty()) {
        plain += '.' + fraction;
    }
    if (at < piece.size() && (piece[at] == 'e' || piece[at] == 'E')) {
        size_t next = at + 1;
        std::string exponent = "e";
        if (next < piece.size() && (piece[next] == '+' || piece[next] == '-')) {
            if (piece[next] == '-') {
                exponent += '-';
            }
            ++next;
        }
        const size_t firstDigit = next;
        while (next < piece.size() && IsDigit(piece[next])) {
            exponent += piece[next++];
        }
        // The exponent counts only if it has digits. Otherwise `at` stays on the 'e', and a piece
        // like "1e" fails the check below.
        if (next > firstDigit) {
            plain += exponent;
            at = next;
        }
    }
    if (at != piece.size()) {
        throw ValuesRangeError(Quote(piece) + " is not a number");
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Well-formed text can still exceed what a float holds, for example "1e99".
    if (error == std::errc::result_out_of_range) {
        throw ValuesRangeError(Quote(piece) + " is out of range for a number");
    }
    if (error != std::errc() || end != plain.data() + plain.size()) {
        throw ValuesRangeError(Quote(piece) + " is not a number");
    }
    return value;
}

std::vector<float> ParseValuesRange(std::string_view text) {
    std::vector<float> values;
    const auto read = [&](std::string_view piece) {
        try {
            values.push_back(ParseValuesRangeNumber(piece));
        } catch (const ValuesRangeError& error) {
            // Each earlier piece added exactly one value, so size + 1 is this piece's 1-based
            // position.
            throw ValuesRangeError("Parse values: piece " + std::to_string(values.size() + 1) +
                                   " of " + Quote(text) + ": " + error.what());
        }
    };
    size_t start = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t blank = WhiteSpaceAt(text, at);
        if (blank == 0) {
            // Stepping by single bytes is enough: a continuation byte inside a longer character is
            // never taken for a blank.
            ++at;
            continue;
        }
        read(text.substr(start, at - start));
        at += blank;
        start = at;
    }
    // The last piece has no blank after it. This also makes an empty text or a trailing blank fail
    // as an empty piece.
    read(text.substr(start));
    return values;
}

}  // namespace Modules::Shared
