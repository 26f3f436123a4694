#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace platform {

// What the game asks the audio service to play. Systems name the moment ("a shot"), never a
// file; which clip answers it is the sound bank's business.
enum class SoundRequest {
    Pickup,           // a unit lands on the carrier's stack
    Drop,             // a unit lands in a storage or a bin
    WalletGain,       // money reaches the wallet
    Instalment,       // a zone takes an instalment
    ZoneOpen,         // a paid zone opens
    DangerCountdown,  // a second of the danger countdown passes
    Shot,             // a unit fires
    Hit,              // a blow or a bullet lands on a unit
    Death,            // a unit dies
    Rescue,           // a civilian is freed
    UiTap,            // a button or switch is pressed
};

inline constexpr std::array<std::string_view, 11> kSoundRequestNames = {
    "pickup", "drop", "wallet", "instalment", "zone_open", "countdown",
    "shot",   "hit",  "death",  "rescue",     "tap",
};
inline constexpr int kSoundRequestCount = static_cast<int>(kSoundRequestNames.size());

inline std::string_view SoundRequestName(SoundRequest request) {
    return kSoundRequestNames[static_cast<size_t>(request)];
}

inline std::optional<SoundRequest> SoundRequestByName(std::string_view name) {
    for (int i = 0; i < kSoundRequestCount; ++i) {
        if (kSoundRequestNames[static_cast<size_t>(i)] == name) {
            return static_cast<SoundRequest>(i);
        }
    }
    return std::nullopt;
}

}  // namespace platform
