#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/prefs/preference_store.h"

namespace Modules::ArcadeIdleMechanic {

// Int arrays in the preference store, as the Base64 text of a byte block: a type byte (1 =
// 32-bit integers) followed by each element as a little-endian signed 32-bit integer.
class IntArrayPrefs {
public:
    static constexpr uint8_t Int32TypeCode = 1;

    static std::string Encode(const std::vector<int>& values);
    // The array under `key`; a missing key gives `defaultSize` copies of `defaultValue`. A text
    // that is not such a block is logged and read as an empty array.
    static std::vector<int> Get(const platform::PreferenceStore& prefs, const std::string& key,
                                int defaultValue, size_t defaultSize);
    // False when the store refused the write.
    static bool Set(platform::PreferenceStore& prefs, const std::string& key,
                    const std::vector<int>& values);

    // The array stored as `text` under `key` (for error lines); empty when corrupt.
    static std::vector<int> Decode(const std::string& key, const std::string& text);
};

}  // namespace Modules::ArcadeIdleMechanic
