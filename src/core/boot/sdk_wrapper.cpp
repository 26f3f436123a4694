/*
 * Each static method turns one game occurrence into a single analytics event, joining a fixed
 * event name to parameters under fixed keys. Nothing is stored or checked here, so a repeated call
 * sends a repeated event.
 */
#include "core/boot/sdk_wrapper.h"

#include "platform/analytics/analytics.h"

namespace Modules::Core {

using platform::Analytics;

void SDKWrapper::WaveStart(const std::string& uid) {
    Analytics::SendEvent(PLACEMENT_WAVE_START, {{"waveUid", uid}});
}

void SDKWrapper::WaveEnd(const std::string& uid, bool isFailed) {
    // The outcome travels as a parameter, so won and lost waves share one event name.
    Analytics::SendEvent(PLACEMENT_WAVE_END, {{"waveUid", uid}, {"isFailed", isFailed}});
}

void SDKWrapper::ZoneExpansion(const std::string& uid) {
    Analytics::SendEvent(PLACEMENT_ZONE_EXPANSION, {{"zoneUid", uid}});
}

void SDKWrapper::SavedCivilian(int id) {
    Analytics::SendEvent(PLACEMENT_CIVILIAN_SAVED, {{"civilianId", static_cast<int64_t>(id)}});
}

void SDKWrapper::ResourceCollected(const std::string& resType) {
    Analytics::SendEvent(PLACEMENT_RESOURCE_COLLECTED, {{"resType", resType}});
}

}  // namespace Modules::Core
