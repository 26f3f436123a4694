/*
 * Keeps the player's level number in one static field and in the preference store. The loader
 * service fills the field at boot and may then remove itself or its scene object, which loses
 * nothing because the number is static.
 */
#include "core/level_loading/progression_info.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::Core {

void ProgressionInfo::Load() {
    // A stored number out of range (damaged, or written by hand) is brought back into it, so
    // the level panel and the next level's number never overflow.
    const platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    // Set first, so a missing key or a stored text leaves the first level.
    CurrentLevel = 0;
    if (!prefs.HasKey(CURRENT_LEVEL_SAVE_KEY)) {
        return;
    }
    const std::optional<int64_t> stored = prefs.FindInt(CURRENT_LEVEL_SAVE_KEY);
    if (!stored) {
        platform::Log::Error(std::string(CURRENT_LEVEL_SAVE_KEY) +
                             " holds a text, not a number: starting at the first level");
        return;
    }
    // Clamped while still 64 bits wide: 4294967301 cut to 32 bits would pass as 5, but here it
    // becomes 9999.
    CurrentLevel = static_cast<int>(std::clamp<int64_t>(*stored, 0, kMaxLevel));
    if (CurrentLevel != *stored) {
        platform::Log::Error(std::string(CURRENT_LEVEL_SAVE_KEY) + " holds " +
                             std::to_string(*stored) + ", outside 0 to " +
                             std::to_string(kMaxLevel) + ": read as " +
                             std::to_string(CurrentLevel));
    }
}

void ProgressionInfo::Advance() {
    // Clamping before adding keeps the sum in range: 9999 drops to 9998 and returns to 9999, and
    // -3 gives 1.
    CurrentLevel = std::clamp(CurrentLevel, 0, kMaxLevel - 1) + 1;
}

void ProgressionInfo::Save() {
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    prefs.SetInt(CURRENT_LEVEL_SAVE_KEY, CurrentLevel);
    prefs.Flush();
}

void ProgressionInfoSaveDataLoader::InitService() {
    ProgressionInfo::Load();
    platform::Runtime& runtime = platform::Runtime::Current();
    switch (_afterLoad) {
        case AfterLoadAction::RemoveComponent:
            runtime.GetLifecycle().Destroy(*this);
            break;
        case AfterLoadAction::RemoveSceneObject:
            // The object destroyed here owns this component, so no member may be used after the
            // switch.
            runtime.Scenes().Destroy(GetObject());
            break;
        case AfterLoadAction::DoNothing:
            break;
    }
}

}  // namespace Modules::Core
