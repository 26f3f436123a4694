#pragma once

#include <string>

namespace Modules::Core {

// The analytics events the game reports to the publisher's services.
class SDKWrapper {
public:
    static constexpr const char* PLACEMENT_WAVE_START = "waveUnlock";
    static constexpr const char* PLACEMENT_WAVE_END = "waveComplete";
    static constexpr const char* PLACEMENT_ZONE_EXPANSION = "zoneUnlock";
    static constexpr const char* PLACEMENT_CIVILIAN_SAVED = "civilianUnlock";
    static constexpr const char* PLACEMENT_RESOURCE_COLLECTED = "resourceCollect";

    static void WaveStart(const std::string& uid);
    static void WaveEnd(const std::string& uid, bool isFailed);
    static void ZoneExpansion(const std::string& uid);
    static void SavedCivilian(int id);
    // `resType` is the resource type's enumerator name.
    static void ResourceCollected(const std::string& resType);
};

}  // namespace Modules::Core
