#include "core/level_loading/progression_info.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/app/runtime.h"

namespace Modules::Core {

void ProgressionInfo::Load() {
    // A stored number out of range (damaged, or written by hand) is brought back into it, so
    // the level panel and the next level's number never overflow.
    const int64_t stored = platform::Runtime::Current().Prefs().GetInt(CURRENT_LEVEL_SAVE_KEY, 0);
    CurrentLevel =
        static_cast<int>(std::clamp<int64_t>(stored, 0, std::numeric_limits<int>::max() - 1));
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
            runtime.Scenes().Destroy(GetObject());
            break;
        case AfterLoadAction::DoNothing:
            break;
    }
}

}  // namespace Modules::Core
