#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// One named value of an analytics event: text, integer or boolean.
struct AnalyticsValue {
    std::string name;
    std::variant<std::string, int64_t, bool> value;
};

// Custom analytics events. Each event is logged at info level and appended, as one JSON line
// {"event", "time", "values": {...}}, to analytics.jsonl in the data directory by a background
// writer, so sending never blocks the frame. Sending never throws. Without the player's consent
// (AnalyticsConsent) an event is dropped: neither logged nor written nor counted.
class Analytics {
public:
    // Where events go from now on; an empty path keeps them in the log only.
    static void SetOutputDirectory(const std::filesystem::path& directory);
    // Set from the player's answer by AnalyticsConsent; off until then.
    static void SetConsent(bool granted);
    static bool HasConsent();
    static void SendEvent(const std::string& name, const std::vector<AnalyticsValue>& values);
    // Waits until every event sent so far is written (tests, shutdown).
    static void Flush();
    static int64_t SentCount();
};

}  // namespace platform
