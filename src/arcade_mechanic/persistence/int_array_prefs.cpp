/*
 * Converts int arrays to and from the text form kept in the preference store. Set goes through
 * Encode and Get through Decode, so the two must agree on the byte layout.
 */
#include "arcade_mechanic/persistence/int_array_prefs.h"

#include "platform/core/base64.h"
#include "platform/log/log.h"

namespace Modules::ArcadeIdleMechanic {

std::string IntArrayPrefs::Encode(const std::vector<int>& values) {
    std::vector<uint8_t> bytes;
    // One type byte plus four per element: two values take 9 bytes.
    bytes.reserve(1 + values.size() * 4);
    bytes.push_back(Int32TypeCode);
    for (int value : values) {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            // The lowest byte goes first: 300 becomes 44, 1, 0, 0, and -1 becomes four bytes of
            // 255.
            bytes.push_back(static_cast<uint8_t>(bits >> shift));
        }
    }
    return platform::Base64Encode(bytes);
}

std::vector<int> IntArrayPrefs::Decode(const std::string& key, const std::string& text) {
    const std::optional<std::vector<uint8_t>> decoded = platform::Base64Decode(text);
    // After the type byte the length must be a multiple of 4. The empty check comes first because
    // size() - 1 would wrap round for an empty block.
    if (!decoded || decoded->empty() || (decoded->size() - 1) % 4 != 0) {
        platform::Log::Error("Corrupt preference file for " + key);
        return {};
    }
    const std::vector<uint8_t>& bytes = *decoded;
    if (bytes[0] != Int32TypeCode) {
        platform::Log::Error(key + " is not a " + "Int32" + " array");
        return {};
    }
    std::vector<int> values((bytes.size() - 1) / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        uint32_t bits = 0;
        for (int b = 0; b < 4; ++b) {
            bits |= static_cast<uint32_t>(bytes[1 + 4 * i + b]) << (8 * b);
        }
        values[i] = static_cast<int>(bits);
    }
    return values;
}

std::vector<int> IntArrayPrefs::Get(const platform::PreferenceStore& prefs, const std::string& key,
                                    int defaultValue, size_t defaultSize) {
    if (!prefs.HasKey(key)) {
        return std::vector<int>(defaultSize, defaultValue);
    }
    // The default size and value play no part here, so a stored array can be shorter than the
    // caller asked for.
    return Decode(key, prefs.GetString(key));
}

bool IntArrayPrefs::Set(platform::PreferenceStore& prefs, const std::string& key,
                        const std::vector<int>& values) {
    const std::string text = Encode(values);
    prefs.SetString(key, text);
    // Reading the text back is how a refused write is noticed.
    return prefs.GetString(key) == text;
}

}  // namespace Modules::ArcadeIdleMechanic
